#include "mainwin/preview/PrinterDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPageRanges>
#include <QPointer>
#include <QPrintDialog>
#include <QSpinBox>
#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "mainwin/preview/PageList.h"
#include "platform/Dialogs.h"
#include "platform/qt/PrinterSurface.h"
#include "texts/MessageTexts.h"

namespace lor {

namespace {

std::deque<std::optional<dialogs::PrinterAnswer>>& Queue() {
  static std::deque<std::optional<dialogs::PrinterAnswer>> queue;
  return queue;
}

void SayUnreadable(const std::string& typed) { MsgBox(MessageTexts.MsgUnreadablePages + "\n" + typed, vbExclamation); }

// The toolkit's dialog opens its page set-up (the window of its
// "Properties" button) on the queue's own default paper, whatever paper
// the printer was given. While the dialog runs, this turns each page set-up
// window, when it first shows, to the score's paper, and says afterwards
// whether the user accepted a page set-up: only then does its paper count.
// A page set-up accepted with the sheet turned (横向 for an upright score)
// changes the pages the job prints; the dialog's page range then offers
// the pages of that sheet.
class PageSetupWatch : public QObject {
 public:
  PageSetupWatch(QPrintDialog& dialog, QPageSize paper, std::int32_t lastPage)
      : dialog_(dialog), paper_(std::move(paper)), pages_(lastPage + 1) {
    qApp->installEventFilter(this);
  }
  ~PageSetupWatch() override { qApp->removeEventFilter(this); }
  PageSetupWatch(const PageSetupWatch&) = delete;
  PageSetupWatch& operator=(const PageSetupWatch&) = delete;

  bool Accepted() const {
    const QList<QDialog*> windows = dialog_.findChildren<QDialog*>();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QDialog* window) { return IsPageSetup(window) && window->result() == QDialog::Accepted; });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && IsPageSetup(watched) && watched->parent() == &dialog_) {
      auto* window = static_cast<QDialog*>(watched);
      const bool seen = std::any_of(turned_.begin(), turned_.end(),
                                    [window](const QPointer<QDialog>& turned) { return turned == window; });
      if (!seen) {
        turned_.push_back(window);
        TurnToPaper(*window);
        connect(window, &QDialog::accepted, this, [this, window] { OfferPagesOf(*window); });
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static bool IsPageSetup(const QObject* object) {
    return qstrcmp(object->metaObject()->className(), "QPrintPropertiesDialog") == 0;
  }

  void TurnToPaper(QDialog& window) const {
    auto* sizes = window.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    if (sizes == nullptr) return;
    for (int i = 0; i < sizes->count(); ++i) {
      const QVariant size = sizes->itemData(i);
      if (size.canConvert<QPageSize>() && size.value<QPageSize>().isEquivalentTo(paper_)) {
        sizes->setCurrentIndex(i);
        return;
      }
    }
  }

  // The sheet a page set-up window shows, twips as it lies; none for a
  // paper it does not name.
  static std::optional<PageSize> ShownSheet(const QDialog& window) {
    const auto* sizes = window.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    if (sizes == nullptr || !sizes->currentData().canConvert<QPageSize>()) return std::nullopt;
    const QPageSize paper = sizes->currentData().value<QPageSize>();
    if (!paper.isValid()) return std::nullopt;
    const QSizeF points = paper.size(QPageSize::Point);
    PageSize sheet{static_cast<std::int32_t>(points.width() * 20 + 0.5),
                   static_cast<std::int32_t>(points.height() * 20 + 0.5)};
    bool landscape = false;
    for (const char* name : {"landscape", "reverseLandscape"}) {
      const auto* choice = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
      landscape = landscape || (choice != nullptr && choice->isChecked());
    }
    if (landscape) std::swap(sheet.width, sheet.height);
    return sheet;
  }

  // Offers the pages the job prints on the sheet the window was accepted
  // with; a range that ran to the last page runs to the sheet's last.
  void OfferPagesOf(const QDialog& window) {
    const std::optional<PageSize> sheet = ShownSheet(window);
    if (!sheet) return;
    const std::optional<std::int32_t> last = LastPageOnSheet(*sheet);
    if (!last) return;
    const int pages = *last + 1;
    auto* from = dialog_.findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = dialog_.findChild<QSpinBox*>(QStringLiteral("to"));
    const bool toTheEnd = to == nullptr || to->value() >= pages_;
    dialog_.setMinMax(1, pages);
    for (QSpinBox* box : {from, to})
      if (box != nullptr) box->setMaximum(pages);
    if (to != nullptr && toTheEnd) to->setValue(pages);
    pages_ = pages;
  }

  QPrintDialog& dialog_;
  QPageSize paper_;
  int pages_;
  std::vector<QPointer<QDialog>> turned_;
};

// The toolkit's printer dialog with the page list read by the program. The
// toolkit reads the list itself only for a print queue, greys it out for a
// PDF file and takes a list it cannot read ("2，4") for every page; here
// the list stays open for a PDF file too and a list that cannot be read
// keeps the dialog open with a message. The list and the page set are the
// dialog's own widgets, found by their names.
class PageListPrintDialog : public QPrintDialog {
 public:
  PageListPrintDialog(QPrinter& printer, QWidget* parent)
      : QPrintDialog(&printer, parent),
        printer_(printer),
        listChoice_(findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"))),
        list_(findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"))),
        pageSet_(findChild<QComboBox*>(QStringLiteral("pageSetCombo"))) {
    // Connected after the toolkit's own handler, which greys the list out.
    if (auto* destinations = findChild<QComboBox*>(QStringLiteral("printers")))
      connect(destinations, &QComboBox::currentIndexChanged, this, [this] { KeepListOpen(); });
  }

  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (visible) KeepListOpen();
  }

  void accept() override {
    if (ListChosen() && !ListReadable()) {
      SayUnreadable(list_->text().toStdString());
      return;
    }
    QPrintDialog::accept();
  }

  // After the dialog was accepted: the pages chosen (none: every page).
  PageChoice Pages() const {
    if (ListChosen()) return PagesFromText(list_->text().toStdString()).value_or(PageChoice{});
    const QPrinter& chosen = printer_;
    if (chosen.printRange() != QPrinter::PageRange) return {};
    PageChoice pages;
    for (const QPageRanges::Range& range : chosen.pageRanges().toRangeList()) pages.push_back({range.from, range.to});
    if (pages.empty()) pages.push_back({chosen.fromPage(), chosen.toPage()});
    return pages;
  }

  // The page set as the toolkit numbers its choices (all, odd, even), read
  // while the set can be chosen, and "反向打印".
  PageOrder Order() const {
    PageOrder order;
    order.lastFirst = printer_.pageOrder() == QPrinter::LastPageFirst;
    if (pageSet_ != nullptr && pageSet_->isEnabled()) {
      const int set = pageSet_->currentData().toInt();
      if (set == 1) order.parity = PageParity::Odd;
      if (set == 2) order.parity = PageParity::Even;
    }
    return order;
  }

 private:
  void KeepListOpen() {
    if (listChoice_ == nullptr || list_ == nullptr) return;
    listChoice_->setEnabled(true);
    list_->setEnabled(listChoice_->isChecked());
  }

  bool ListChosen() const { return listChoice_ != nullptr && list_ != nullptr && listChoice_->isChecked(); }

  bool ListReadable() const {
    const std::optional<PageChoice> pages = PagesFromText(list_->text().toStdString());
    return pages && !pages->empty();
  }

  QPrinter& printer_;
  QAbstractButton* listChoice_;
  QLineEdit* list_;
  QComboBox* pageSet_;
};

void TakeAnswer(PrinterSurface& printer, const dialogs::PrinterAnswer& answer) {
  if (answer.paper) {
    const double width = answer.paper->width;
    const double height = answer.paper->height;
    const QSizeF inches(std::min(width, height) / 1440.0, std::max(width, height) / 1440.0);
    printer.Printer().setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    printer.SetOrientation(width > height ? 2 : 1);
  }
  if (answer.queue.empty())
    printer.TakeDialogChoice();
  else
    printer.SendToQueue(answer.queue);
}

// The queued answers as the dialog takes them: an unreadable list is said
// and the next answer is the next try.
bool TakeQueuedAnswers(PrinterSurface& printer, PageChoice& pages, PageOrder& order) {
  while (!Queue().empty()) {
    const std::optional<dialogs::PrinterAnswer> answer = Queue().front();
    Queue().pop_front();
    if (!answer) return false;
    const std::optional<PageChoice> chosen = PagesFromText(answer->pages);
    if (!chosen) {
      SayUnreadable(answer->pages);
      continue;
    }
    pages = *chosen;
    order = answer->order;
    TakeAnswer(printer, *answer);
    return true;
  }
  return false;
}

}  // namespace

namespace dialogs {

void QueuePrinterAnswer(std::optional<PrinterAnswer> answer) { Queue().push_back(std::move(answer)); }

void QueuePrinterAnswer(std::pair<std::int32_t, std::int32_t> pages) {
  QueuePrinterAnswer(PrinterAnswer{std::to_string(pages.first + 1) + "-" + std::to_string(pages.second + 1), {}, {}, {}});
}

std::size_t QueuedPrinterAnswerCount() { return Queue().size(); }

void ClearPrinterAnswers() { Queue().clear(); }

}  // namespace dialogs

bool ShowPrinterDialog(PrinterSurface& printer, std::int32_t lastPage, PageChoice& pages, PageOrder& order) {
  if (!Queue().empty()) return TakeQueuedAnswers(printer, pages, order);
  QPrinter& qprinter = printer.Printer();
  PageListPrintDialog dialog(qprinter, QApplication::activeWindow());
  dialog.setMinMax(1, lastPage + 1);
  dialog.setFromTo(1, lastPage + 1);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  PageSetupWatch pageSetup(dialog, printer.ScorePaper(), lastPage);
  if (dialog.exec() != QDialog::Accepted) return false;
  pages = dialog.Pages();
  order = dialog.Order();
  if (!pageSetup.Accepted()) printer.UseScorePaper();
  printer.TakeDialogChoice();
  return true;
}

}  // namespace lor
