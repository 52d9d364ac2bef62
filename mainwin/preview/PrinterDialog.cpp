#include "mainwin/preview/PrinterDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPageRanges>
#include <QPointer>
#include <QPrintDialog>
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/qt/PrinterSurface.h"

namespace lor {

namespace {

std::deque<std::optional<dialogs::PrinterAnswer>>& Queue() {
  static std::deque<std::optional<dialogs::PrinterAnswer>> queue;
  return queue;
}

PageChoice ChoiceOf(const QPageRanges& ranges) {
  PageChoice pages;
  for (const QPageRanges::Range& range : ranges.toRangeList()) pages.push_back({range.from, range.to});
  return pages;
}

// The toolkit's dialog opens its page set-up (the window of its
// "Properties" button) on the queue's own default paper, whatever paper
// the printer was given. While the dialog runs, this turns each page set-up
// window, when it first shows, to the score's paper, and says afterwards
// whether the user accepted a page set-up: only then does its paper count.
class PageSetupWatch : public QObject {
 public:
  PageSetupWatch(QPrintDialog& dialog, QPageSize paper) : dialog_(dialog), paper_(std::move(paper)) {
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

  QPrintDialog& dialog_;
  QPageSize paper_;
  std::vector<QPointer<QDialog>> turned_;
};

void TakeAnswer(PrinterSurface& printer, const dialogs::PrinterAnswer& answer, PageChoice& pages) {
  pages = PagesFromText(answer.pages);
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

}  // namespace

namespace dialogs {

void QueuePrinterAnswer(std::optional<PrinterAnswer> answer) { Queue().push_back(std::move(answer)); }

void QueuePrinterAnswer(std::pair<std::int32_t, std::int32_t> pages) {
  QueuePrinterAnswer(PrinterAnswer{std::to_string(pages.first + 1) + "-" + std::to_string(pages.second + 1), {}, {}});
}

std::size_t QueuedPrinterAnswerCount() { return Queue().size(); }

void ClearPrinterAnswers() { Queue().clear(); }

}  // namespace dialogs

PageChoice PagesFromText(const std::string& text) {
  return ChoiceOf(QPageRanges::fromString(QString::fromStdString(text)));
}

bool ShowPrinterDialog(PrinterSurface& printer, std::int32_t lastPage, PageChoice& pages) {
  if (!Queue().empty()) {
    const std::optional<dialogs::PrinterAnswer> answer = Queue().front();
    Queue().pop_front();
    if (!answer) return false;
    TakeAnswer(printer, *answer, pages);
    return true;
  }
  QPrinter& qprinter = printer.Printer();
  QPrintDialog dialog(&qprinter, QApplication::activeWindow());
  dialog.setMinMax(1, lastPage + 1);
  dialog.setFromTo(1, lastPage + 1);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  PageSetupWatch pageSetup(dialog, printer.ScorePaper());
  if (dialog.exec() != QDialog::Accepted) return false;
  pages.clear();
  if (qprinter.printRange() == QPrinter::PageRange) {
    pages = ChoiceOf(qprinter.pageRanges());
    if (pages.empty()) pages.push_back({qprinter.fromPage(), qprinter.toPage()});
  }
  if (!pageSetup.Accepted()) printer.UseScorePaper();
  printer.TakeDialogChoice();
  return true;
}

}  // namespace lor
