#pragma once
// The printer as a drawing surface. Without an installed printer every
// document becomes a PDF file in a chosen folder, at 600 dots per inch.
#include <QPrinter>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/qt/QtSurface.h"

namespace lor {

class PrinterSurface : public QtSurface {
 public:
  // When no printer exists or PDF output is asked for, each document
  // becomes a PDF file: the printer dialog proposes "<name>.pdf" in
  // pdfFolder ("打印1.pdf", "打印2.pdf", … without a name, or when the
  // name's file exists), and the file the user settles on there is written.
  explicit PrinterSurface(std::filesystem::path pdfFolder, bool pdfOnly = false, std::string pdfName = {});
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
  // The PDF file the document being drawn goes to (empty for a printer).
  std::filesystem::path PdfTarget() const;
  // For the printer dialog.
  QPrinter& Printer() { return *printer_; }

 private:
  PrinterSurface(std::unique_ptr<QPrinter> printer, std::filesystem::path pdfFolder,
                 bool pdfOnly, std::string pdfName);
  std::filesystem::path NextPdfName() const;
  void ProposeNextPdf();

  std::unique_ptr<QPrinter> printer_;
  std::filesystem::path pdfFolder_;
  std::string pdfName_;
  std::filesystem::path lastPdf_;
  bool writesPdf_ = false;
};

}  // namespace lor
