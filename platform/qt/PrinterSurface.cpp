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

PrinterSurface::PrinterSurface(std::filesystem::path pdfFolder, bool pdfOnly)
    : PrinterSurface(std::make_unique<QPrinter>(QPrinter::HighResolution), std::move(pdfFolder),
                     pdfOnly) {}

PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer, std::filesystem::path pdfFolder,
                               bool pdfOnly)
    : QtSurface(printer.get()), printer_(std::move(printer)), pdfFolder_(std::move(pdfFolder)) {
  writesPdf_ = pdfOnly || QPrinterInfo::availablePrinterNames().isEmpty();
  if (writesPdf_) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(kPdfResolution);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    pdfTemporary_ = pdfFolder_ / "打印.pdf.tmp";
    printer_->setOutputFileName(ToQString(pdfTemporary_));
  }
  SetFontTransparent(true);
}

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
  std::error_code error;
  if (!std::filesystem::exists(pdfTemporary_, error) ||
      std::filesystem::file_size(pdfTemporary_, error) == 0) {
    std::filesystem::remove(pdfTemporary_, error);
    return false;
  }
  const std::filesystem::path target = NextPdfName();
  std::filesystem::rename(pdfTemporary_, target, error);
  if (error) {
    std::filesystem::remove(pdfTemporary_, error);
    return false;
  }
  lastPdf_ = target;
  return true;
}

void PrinterSurface::KillDoc() {
  ClearPaintFailed();
  if (!IsPainting()) return;
  printer_->abort();
  EndPainting();
  if (writesPdf_) {
    std::error_code error;
    std::filesystem::remove(pdfTemporary_, error);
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
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = pdfFolder_ / ("打印" + std::to_string(n) + ".pdf");
    if (!std::filesystem::exists(candidate, error)) return candidate;
  }
}

}  // namespace lor
