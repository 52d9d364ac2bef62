#pragma once
// The printer as a drawing surface. A document goes to a print queue or
// becomes a PDF file, at 600 dots per inch, in a chosen folder. Which
// queues there are is what the print queues (platform/PrintQueues.h) say:
// the toolkit's default printer is where documents start out going only
// when they name it; else, and without a queue, they become PDF files.
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrintQueues.h"
#include "platform/qt/QtSurface.h"

namespace lor {

class PrinterSurface : public QtSurface {
 public:
  // The printer dialog proposes "<pdfName>.pdf" in pdfFolder for a PDF
  // ("打印1.pdf", "打印2.pdf", … without a name, or when the name's file
  // exists), also while print queues exist; the file the user settles on
  // there is written. Without a queue, or with pdfOnly, every document
  // becomes a PDF file.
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
  // Sends the document: hands it to the print queue, or writes the PDF
  // file. False when the queue did not accept it or the file could not be
  // written (FailureDetail says which and why). An empty document sends
  // nothing.
  bool EndDoc();
  // Abandons the document.
  void KillDoc();

  // 1 portrait, 2 landscape; takes effect from the next document.
  int Orientation() const;
  void SetOrientation(int orientation);
  // The paper in twips as it lies (wider than tall is landscape); takes
  // effect from the next document. Set before the printer dialog, it is
  // the score's paper, which the dialog starts on.
  void SetPaperSize(double widthTwips, double heightTwips);
  // The paper as it is now, twips as it lies: after the printer dialog the
  // paper chosen there.
  std::pair<double, double> PaperSize() const;
  // The score's paper, as last set by SetPaperSize.
  const QPageSize& ScorePaper() const { return scorePaper_; }
  // Puts the score's paper back after a printer dialog whose page set-up
  // the user did not accept, when the destination has that paper.
  void UseScorePaper();
  // Drawing from now on is `scale` times its size (a page shrunk to fit a
  // narrower paper); 1 draws at its own size.
  void SetDrawingScale(double scale);

  // The name print jobs carry in the queue.
  void SetJobName(const std::string& name);
  // After the printer dialog: sends the documents where the dialog said,
  // to the print queue chosen there or into the PDF file named there.
  void TakeDialogChoice();
  // Sends the documents to a print queue: each is drawn into a spool file
  // and handed to the queue with the printer's paper, copies, sides and
  // the dialog's job options.
  void SendToQueue(const std::string& queue);

  // Dots per inch.
  int PrintQuality() const { return printer_->resolution(); }
  std::string DeviceName() const;
  bool WritesPdf() const { return writesPdf_; }
  // The queue documents go to (empty while they become PDF files).
  const std::string& Queue() const { return queue_; }
  // The PDF file the last EndDoc wrote (empty when none).
  const std::filesystem::path& LastPdf() const { return lastPdf_; }
  // The queue's number of the last job it accepted (0 when none).
  int LastJob() const { return lastJob_; }
  // The PDF file the document being drawn goes to (empty for a queue).
  std::filesystem::path PdfTarget() const;
  // Where a document that failed was going: the PDF file, or the queue
  // with the print service's own words.
  std::string FailureDetail() const;
  // What the queue answered to the last document handed to it: why it did
  // not take it, or whether it keeps it waiting, paused.
  const PrintQueueAnswer& QueueAnswer() const { return queueAnswer_; }
  // For the printer dialog.
  QPrinter& Printer() { return *printer_; }

 private:
  PrinterSurface(std::unique_ptr<QPrinter> printer, std::filesystem::path pdfFolder,
                 bool pdfOnly, std::string pdfName);
  std::filesystem::path NextPdfName() const;
  void ProposeNextPdf();
  void StartSpoolFile();
  std::vector<std::pair<std::string, std::string>> QueueOptions() const;
  bool SubmitSpoolFile();

  std::unique_ptr<QPrinter> printer_;
  std::filesystem::path pdfFolder_;
  std::string pdfName_;
  std::filesystem::path lastPdf_;
  bool writesPdf_ = false;
  QPageSize scorePaper_;
  double scale_ = 1.0;
  std::string queue_;
  std::vector<std::pair<std::string, std::string>> queueOptions_;
  std::unique_ptr<QTemporaryDir> spoolFolder_;
  int spoolCount_ = 0;
  std::filesystem::path spoolFile_;
  std::string spoolError_;
  PrintQueueAnswer queueAnswer_;
  int lastJob_ = 0;
};

}  // namespace lor
