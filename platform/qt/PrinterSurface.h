#pragma once
// The printer as a drawing surface. Without an installed printer every
// document becomes a PDF file in a chosen folder, at 600 dots per inch.
#include <QPrinter>
#include <filesystem>
#include <memory>

#include "platform/qt/QtSurface.h"

namespace lor {

class PrinterSurface : public QtSurface {
 public:
  // pdfFolder receives "打印1.pdf", "打印2.pdf", … when no printer exists
  // or when PDF output is asked for.
  explicit PrinterSurface(std::filesystem::path pdfFolder, bool pdfOnly = false);
  ~PrinterSurface() override;

  bool IsPrinterDC() const override { return true; }
  double TwipsPerPixelX() const override;
  double TwipsPerPixelY() const override;
  int PixelWidth() const override;
  int PixelHeight() const override;
  // Paper cannot be erased: Cls only resets the current position.
  void Cls() override;
  // The printer keeps no picture to read back: empty, and saving fails.
  PixelImage Image() const override { return {}; }
  bool SaveBmp(const std::filesystem::path&) const override { return false; }

  // Ends the page and starts the next one of the same document.
  void NewPage();
  // Sends the document; false when it could not be produced (for the PDF:
  // the file could not be written). An empty document sends nothing.
  bool EndDoc();
  // Abandons the document.
  void KillDoc();

  // 1 portrait, 2 landscape; takes effect from the next document.
  int Orientation() const;
  void SetOrientation(int orientation);
  // The paper's size in twips; takes effect from the next document.
  void SetPaperSize(double widthTwips, double heightTwips);
  // Dots per inch.
  int PrintQuality() const { return printer_->resolution(); }
  std::string DeviceName() const;
  bool WritesPdf() const { return writesPdf_; }
  // The PDF file the last EndDoc wrote (empty when none).
  const std::filesystem::path& LastPdf() const { return lastPdf_; }
  // For the printer dialog.
  QPrinter& Printer() { return *printer_; }

 private:
  PrinterSurface(std::unique_ptr<QPrinter> printer, std::filesystem::path pdfFolder,
                 bool pdfOnly);
  std::filesystem::path NextPdfName() const;

  std::unique_ptr<QPrinter> printer_;
  std::filesystem::path pdfFolder_;
  std::filesystem::path pdfTemporary_;
  std::filesystem::path lastPdf_;
  bool writesPdf_ = false;
};

}  // namespace lor
