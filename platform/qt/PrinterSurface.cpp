#include "platform/qt/PrinterSurface.h"

#include <QDir>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <system_error>

#include "platform/PrintQueues.h"

namespace lor {

namespace {

constexpr int kPdfResolution = 600;

// The engine property under which Qt's CUPS print engine keeps the job
// options the printer dialog chose (pages per sheet, banners, priority …),
// as name, value, name, value.
constexpr auto kDialogJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// What the queue is not told again: the document holds exactly the pages to
// print, in the order asked for, so a queue that picked pages or a page set
// out of it would pick again.
bool PagesAlreadyChosen(const QString& option) {
  return option == QStringLiteral("page-ranges") || option == QStringLiteral("page-set");
}

}  // namespace

PrinterSurface::PrinterSurface(std::filesystem::path pdfFolder, bool pdfOnly, std::string pdfName)
    : PrinterSurface(std::make_unique<QPrinter>(QPrinter::HighResolution), std::move(pdfFolder),
                     pdfOnly, std::move(pdfName)) {}

PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer, std::filesystem::path pdfFolder,
                               bool pdfOnly, std::string pdfName)
    : QtSurface(printer.get()),
      printer_(std::move(printer)),
      pdfFolder_(std::move(pdfFolder)),
      pdfName_(std::move(pdfName)) {
  // The toolkit starts on the default printer it found itself; that is
  // where documents go only when the print queues know it too.
  const std::vector<std::string> queues = CurrentPrintQueues().Names();
  const bool queueKnown = std::find(queues.begin(), queues.end(), printer_->printerName().toStdString()) != queues.end();
  writesPdf_ = pdfOnly || printer_->outputFormat() != QPrinter::NativeFormat || !queueKnown;
  if (writesPdf_) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(kPdfResolution);
    printer_->setPageSize(QPageSize(QPageSize::A4));
  }
  scorePaper_ = printer_->pageLayout().pageSize();
  ProposeNextPdf();
  SetFontTransparent(true);
}

std::filesystem::path PrinterSurface::PdfTarget() const {
  if (!writesPdf_) return {};
  return std::filesystem::path(printer_->outputFileName().toStdString());
}

// The printer dialog shows this name and the user may change it there, so
// the document is written to whatever the printer holds when it ends. With
// a queue chosen the name goes to the print engine itself: through the
// printer it would turn the printer into a PDF writer before the dialog.
void PrinterSurface::ProposeNextPdf() {
  if (printer_->outputFormat() == QPrinter::PdfFormat)
    printer_->setOutputFileName(ToQString(NextPdfName()));
  else
    printer_->printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, ToQString(NextPdfName()));
}

PrinterSurface::~PrinterSurface() { KillDoc(); }

double PrinterSurface::TwipsPerPixelX() const { return 1440.0 / printer_->resolution() / scale_ / PageScale(); }
double PrinterSurface::TwipsPerPixelY() const { return 1440.0 / printer_->resolution() / scale_ / PageScale(); }
int PrinterSurface::PixelWidth() const { return printer_->width(); }
int PrinterSurface::PixelHeight() const { return printer_->height(); }

void PrinterSurface::Cls() {
  SetCurrentX(0);
  SetCurrentY(0);
}

void PrinterSurface::NewPage() {
  if (Painter()) printer_->newPage();
  SetCurrentX(0);
  SetCurrentY(0);
}

bool PrinterSurface::EndDoc() {
  SetCurrentX(0);
  SetCurrentY(0);
  if (PaintFailed()) {
    ClearPaintFailed();
    return false;
  }
  if (!IsPainting()) return true;
  EndPainting();
  if (!queue_.empty()) return SubmitSpoolFile();
  const std::filesystem::path target = PdfTarget();
  std::error_code error;
  const bool written = std::filesystem::exists(target, error) && std::filesystem::file_size(target, error) > 0;
  if (!written) {
    std::filesystem::remove(target, error);
    return false;
  }
  lastPdf_ = target;
  ProposeNextPdf();
  return true;
}

void PrinterSurface::KillDoc() {
  ClearPaintFailed();
  if (!IsPainting()) return;
  printer_->abort();
  EndPainting();
  // An abandoned document leaves no half-written file.
  std::error_code error;
  if (writesPdf_) std::filesystem::remove(PdfTarget(), error);
  if (!queue_.empty()) std::filesystem::remove(spoolFile_, error);
}

int PrinterSurface::Orientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrinterSurface::SetOrientation(int orientation) {
  printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrinterSurface::SetPaperSize(double widthTwips, double heightTwips) {
  const QSizeF inches(std::min(widthTwips, heightTwips) / 1440.0, std::max(widthTwips, heightTwips) / 1440.0);
  scorePaper_ = QPageSize(inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
  printer_->setPageSize(scorePaper_);
  SetOrientation(widthTwips > heightTwips ? 2 : 1);
}

std::pair<double, double> PrinterSurface::PaperSize() const {
  const QRectF paper = printer_->pageLayout().fullRect(QPageLayout::Inch);
  return {paper.width() * 1440.0, paper.height() * 1440.0};
}

void PrinterSurface::UseScorePaper() {
  if (printer_->outputFormat() == QPrinter::NativeFormat) {
    const QList<QPageSize> sizes = QPrinterInfo::printerInfo(printer_->printerName()).supportedPageSizes();
    const bool offered = std::any_of(sizes.begin(), sizes.end(),
                                     [this](const QPageSize& size) { return size.isEquivalentTo(scorePaper_); });
    if (!offered) return;
  }
  printer_->setPageSize(scorePaper_);
}

void PrinterSurface::SetDrawingScale(double scale) { scale_ = scale > 0 ? scale : 1.0; }

void PrinterSurface::SetJobName(const std::string& name) { printer_->setDocName(QString::fromStdString(name)); }

void PrinterSurface::TakeDialogChoice() {
  if (printer_->outputFormat() == QPrinter::PdfFormat) {
    writesPdf_ = true;
    queue_.clear();
    return;
  }
  SendToQueue(printer_->printerName().toStdString());
}

void PrinterSurface::SendToQueue(const std::string& queue) {
  queue_ = queue;
  writesPdf_ = false;
  queueOptions_ = QueueOptions();
  StartSpoolFile();
}

// The print engine writes the document into the spool file instead of
// sending it itself, so that EndDoc hears whether the queue took it. The
// spool files live in a folder of this printer's own that only the user
// can enter, under names no one else chooses; it goes with the printer.
void PrinterSurface::StartSpoolFile() {
  if (!spoolFolder_) spoolFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lorprint-XXXXXX"));
  // Without its folder the document cannot be drawn, and the queue is told
  // why; the print engine is never left to send it by itself.
  const std::filesystem::path folder = spoolFolder_->isValid() ? std::filesystem::path(spoolFolder_->path().toStdString())
                                                               : std::filesystem::path("/nonexistent/lorprint");
  if (!spoolFolder_->isValid()) spoolError_ = spoolFolder_->errorString().toStdString();
  spoolFile_ = folder / ("document-" + std::to_string(++spoolCount_) + ".pdf");
  if (printer_->outputFormat() == QPrinter::PdfFormat)
    printer_->setOutputFileName(ToQString(spoolFile_));
  else
    printer_->printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, ToQString(spoolFile_));
}

// What the queue is told besides the document: the paper the pages were
// laid out for, copies, sides, and the job options of the printer dialog.
std::vector<std::pair<std::string, std::string>> PrinterSurface::QueueOptions() const {
  std::vector<std::pair<std::string, std::string>> options;
  const QPageLayout layout = printer_->pageLayout();
  options.emplace_back("media", layout.pageSize().key().toStdString());
  const int copies = printer_->copyCount();
  if (copies > 1) {
    options.emplace_back("copies", std::to_string(copies));
    if (printer_->collateCopies()) options.emplace_back("Collate", "True");
  }
  const bool landscape = layout.orientation() == QPageLayout::Landscape;
  switch (printer_->duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
      options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
      break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
  }
  if (landscape) options.emplace_back("landscape", "");
  const QStringList chosen = printer_->printEngine()->property(kDialogJobOptions).toStringList();
  for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) {
    if (PagesAlreadyChosen(chosen[i])) continue;
    options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());
  }
  return options;
}

bool PrinterSurface::SubmitSpoolFile() {
  const std::filesystem::path spool = spoolFile_;
  std::error_code error;
  const bool drawn = std::filesystem::exists(spool, error) && std::filesystem::file_size(spool, error) > 0;
  PrintQueueAnswer answer;
  if (drawn)
    answer = CurrentPrintQueues().Submit({queue_, spool, printer_->docName().toStdString(), queueOptions_});
  else
    answer.error = spoolError_;
  std::filesystem::remove(spool, error);
  queueAnswer_ = answer;
  StartSpoolFile();
  if (!answer.Accepted()) return false;
  lastJob_ = answer.jobId;
  return true;
}

std::string PrinterSurface::FailureDetail() const {
  if (queue_.empty()) return PdfTarget().string();
  return queueAnswer_.error.empty() ? queue_ : queue_ + "：" + queueAnswer_.error;
}

std::string PrinterSurface::DeviceName() const {
  if (writesPdf_) return "PDF";
  return queue_.empty() ? printer_->printerName().toStdString() : queue_;
}

std::filesystem::path PrinterSurface::NextPdfName() const {
  std::error_code error;
  if (!pdfName_.empty()) {
    std::filesystem::path named = pdfFolder_ / (pdfName_ + ".pdf");
    if (!std::filesystem::exists(named, error)) return named;
  }
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = pdfFolder_ / ((pdfName_.empty() ? std::string("打印") : pdfName_) +
                                                    std::to_string(n) + ".pdf");
    if (!std::filesystem::exists(candidate, error)) return candidate;
  }
}

}  // namespace lor
