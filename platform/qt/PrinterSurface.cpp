#include "platform/qt/PrinterSurface.h"

#include <QPageLayout>
#include <QPrinterInfo>
#include <QString>
#include <system_error>

namespace lor {

namespace {

constexpr int kPdfResolution = 600;

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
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
  writesPdf_ = pdfOnly || QPrinterInfo::availablePrinterNames().isEmpty();
  if (writesPdf_) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(kPdfResolution);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    ProposeNextPdf();
  }
  SetFontTransparent(true);
}

std::filesystem::path PrinterSurface::PdfTarget() const {
  if (!writesPdf_) return {};
  return std::filesystem::path(printer_->outputFileName().toStdString());
}

// The printer dialog shows this name and the user may change it there, so
// the document is written to whatever the printer holds when it ends.
void PrinterSurface::ProposeNextPdf() { printer_->setOutputFileName(ToQString(NextPdfName())); }

PrinterSurface::~PrinterSurface() { KillDoc(); }

double PrinterSurface::TwipsPerPixelX() const { return 1440.0 / printer_->resolution(); }
double PrinterSurface::TwipsPerPixelY() const { return 1440.0 / printer_->resolution(); }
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
  if (!writesPdf_) return printer_->printerState() != QPrinter::Error;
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
  if (writesPdf_) {
    std::error_code error;
    std::filesystem::remove(PdfTarget(), error);
  }
}

int PrinterSurface::Orientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrinterSurface::SetOrientation(int orientation) {
  printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrinterSurface::SetPaperSize(double widthTwips, double heightTwips) {
  const QSizeF inches(widthTwips / 1440.0, heightTwips / 1440.0);
  printer_->setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
}

std::string PrinterSurface::DeviceName() const {
  return writesPdf_ ? std::string("PDF") : printer_->printerName().toStdString();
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
