/*
 * Runs the print and preview commands through PrintScore, which takes no arguments: the
 * destination is set beforehand in the globals PrintTarget and PrintKind, kind 4 for the preview's
 * picture and kind 1 for a printer. DrawPreviewPage and PrintOnPrinter put both globals back after
 * the job, while ShowPrintPreview leaves them on the preview. PrintScoreToPrinter creates the
 * printer, connects PrintHooks to it for the length of the job, calls PrintOnPrinter and then
 * reports where the document went. One preview window at most exists, created on demand and held
 * by Window().
 */
#include "mainwin/preview/PrintCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>
#include <exception>
#include <unistd.h>
#include <memory>
#include <optional>
#include <system_error>

#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "dialogs/wizard/WizardTitles.h"
#include "mainwin/preview/PrintPreviewWindow.h"
#include "mainwin/preview/PrinterDialog.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/PrintQueues.h"
#include "platform/Rounding.h"
#include "platform/qt/PrinterSurface.h"
#include "render/PictureExport.h"
#include "render/PrintJob.h"
#include "render/PreviewLayout.h"
#include "render/PrintTarget.h"

namespace lor {

namespace {

std::unique_ptr<PrintPreviewWindow>& Window() {
  static std::unique_ptr<PrintPreviewWindow> window;
  return window;
}

void PutOnClipboard(const PixelImage& image) {
  QImage copy(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) copy.setPixel(x, y, image.At(x, y));
  QGuiApplication::clipboard()->setImage(copy);
}

// Creates the folder when it is missing. The error_code overloads keep a failure from throwing;
// whatever went wrong, a path that is still no directory gives way to the program folder.
std::filesystem::path StandardFolder(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty()) return ProgramFolder();
  std::filesystem::path folder(path.toStdString());
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error) ? folder : ProgramFolder();
}

// Connects the print job's printer hooks to one printer for the length of
// a job; the hooks installed before come back afterwards.
class PrinterHooksScope {
 public:
  // The old hooks are copied before the body overwrites them. The new ones hold references to the
  // printer and to this object, so the scope has to end before the printer is destroyed.
  explicit PrinterHooksScope(PrinterSurface& printer) : saved_(PrintHooks) {
    PrintHooks.SetPaperSize = [&printer](double width, double height) { printer.SetPaperSize(width, height); };
    // The dialog fills order_ here, and ChosenOrder hands it out later; until the dialog has run,
    // ChosenOrder gives a default order.
    PrintHooks.ChoosePages = [&printer, this](std::int32_t last, PageChoice& pages) {
      return ShowPrinterDialog(printer, last, pages, order_);
    };
    PrintHooks.ChosenPaper = [&printer] {
      const auto [width, height] = printer.PaperSize();
      return PageSize{RoundHalfEven(width), RoundHalfEven(height)};
    };
    PrintHooks.ChosenOrder = [this] { return order_; };
    PrintHooks.SetDrawingScale = [&printer](double scale) { printer.SetDrawingScale(scale); };
    PrintHooks.NewPage = [&printer] { printer.NewPage(); };
    PrintHooks.EndDoc = [&printer] { return printer.EndDoc(); };
    PrintHooks.KillDoc = [&printer] { printer.KillDoc(); };
    PrintHooks.FailureDetail = [&printer] { return PrintFailureDetail(printer); };
  }
  // Puts back just the hooks the constructor replaced, so a change made meanwhile to another one,
  // such as LayoutMainWindow, survives.
  ~PrinterHooksScope() {
    PrintHooks.SetPaperSize = saved_.SetPaperSize;
    PrintHooks.ChoosePages = saved_.ChoosePages;
    PrintHooks.ChosenPaper = saved_.ChosenPaper;
    PrintHooks.ChosenOrder = saved_.ChosenOrder;
    PrintHooks.SetDrawingScale = saved_.SetDrawingScale;
    PrintHooks.NewPage = saved_.NewPage;
    PrintHooks.EndDoc = saved_.EndDoc;
    PrintHooks.KillDoc = saved_.KillDoc;
    PrintHooks.FailureDetail = saved_.FailureDetail;
  }
  // The hooks capture this: a copy would leave them pointing at the first object and would restore
  // the saved hooks a second time.
  PrinterHooksScope(const PrinterHooksScope&) = delete;
  PrinterHooksScope& operator=(const PrinterHooksScope&) = delete;

 private:
  PrintJobHooks saved_;
  PageOrder order_;
};

// Whether the user may make a new file in `folder`, as its permissions say:
// nothing is written to find out.
bool FolderTakesFiles(const std::filesystem::path& folder) {
  // Making an entry in a directory takes both write and search permission, hence W_OK together
  // with X_OK.
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Whether a PDF file can be written where the print commands put one: the
// user's documents (made on the first PDF, so the nearest folder that
// exists on its way counts), else the program folder.
bool PdfCanBeWritten() {
  // With /home/u/Documents missing, the loop below climbs to /home/u and tests that. It stops at
  // the root, which has no relative part, and an empty path leaves the decision to the program
  // folder.
  std::filesystem::path documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
  std::error_code error;
  while (documents.has_relative_path() && !std::filesystem::exists(documents, error)) documents = documents.parent_path();
  return (!documents.empty() && FolderTakesFiles(documents)) || FolderTakesFiles(ProgramFolder());
}

}  // namespace

std::filesystem::path PdfFolder() { return StandardFolder(QStandardPaths::DocumentsLocation); }
std::filesystem::path PicturesFolder() { return StandardFolder(QStandardPaths::PicturesLocation); }

PrintPreviewWindow* PrintPreview() { return Window().get(); }

PrintPreviewWindow& LoadPrintPreview() {
  // Installed only when no clipboard hook is set, so one put there earlier stays in use.
  if (!PutImageOnClipboard) PutImageOnClipboard = PutOnClipboard;
  if (!Window()) Window() = std::make_unique<PrintPreviewWindow>();
  return *Window();
}

void UnloadPrintPreview() {
  if (!Window()) return;
  // PrintTarget is a plain pointer into the window's picture and would dangle once the window is
  // deleted.
  if (PrintTarget == &Window()->Pic1()) PrintTarget = nullptr;
  Window().reset();
}

void LayoutPrintPreviewWindow() { LoadPrintPreview().LayoutForPaper(); }

void ShowPrintPreview() {
  PrintPreviewWindow& window = LoadPrintPreview();
  PrintKind = 4;
  // Stays set after the command: the window redraws on a change of screen scale only while its own
  // picture is the target.
  PrintTarget = &window.Pic1();
  // The layout window's refresh: its options, fonts or titles changed.
  if (Settings[si::RelayoutRequest] != 0) DropPreviewLayout();
  // Comes before the drawing, because it resizes the surface the page is drawn on.
  LayoutPrintPreviewWindow();
  // A relayout request only sizes and redraws the preview; it neither shows the window nor hides
  // the main one.
  if (Settings[si::RelayoutRequest] == 0) {
    window.show();
    if (PreviewHooks.HideMainWindow) PreviewHooks.HideMainWindow();
  }
  DrawPreviewPage(window.Pic1());
}

void DrawPreviewPage(QtSurface& picture) {
  Surface* const savedTarget = PrintTarget;
  const std::int32_t savedKind = PrintKind;
  PrintTarget = &picture;
  PrintKind = 4;
  picture.SetAutoRedraw(true);
  picture.Cls();
  PrintScore();
  PrintTarget = savedTarget;
  PrintKind = savedKind;
}

bool PrintOnPrinter(Surface* printer) {
  const std::int32_t savedMode = PrintMode;
  Surface* const savedTarget = PrintTarget;
  const std::int32_t savedKind = PrintKind;
  // Stays empty both when there is no printer and when the job throws, so the two cases share the
  // failure branch below.
  std::optional<PrintOutcome> outcome;
  if (printer != nullptr) {
    PrintTarget = printer;
    PrintKind = 1;
    try {
      outcome = PrintScore();
    } catch (const std::exception&) {
      outcome.reset();
    }
  }
  // The printer lives only as long as the command: nothing may keep
  // drawing on it afterwards.
  PrintTarget = savedTarget;
  PrintKind = savedKind;
  if (!outcome) {
    // The print mode is put back on this path only; after a job that returned an outcome, it stays
    // as the job left it.
    PrintMode = savedMode;
    if (PrintHooks.LayoutMainWindow) PrintHooks.LayoutMainWindow();
    MsgBox(MessageTexts.MsgInstallPrinterDriver, vbOKOnly);
    return false;
  }
  // An outcome other than Printed gives false without a message from here.
  return *outcome == PrintOutcome::Printed;
}

std::string PdfNameOfScore() { return FileTitleText(CurrentFileName); }

std::string PrintFailureDetail(const PrinterSurface& printer) {
  // Without a queue name there is no queue answer to explain, so the printer's own detail is used.
  if (printer.Queue().empty()) return printer.FailureDetail();
  const PrintQueueAnswer& answer = printer.QueueAnswer();
  const std::string queue = printer.Queue() + "：";
  switch (answer.problem) {
    case QueueProblem::ServiceDown: return queue + MessageTexts.MsgPrintServiceDown;
    case QueueProblem::NotAccepting: return queue + MessageTexts.MsgPrintQueueRefuses;
    case QueueProblem::NoSuchQueue: return queue + MessageTexts.MsgPrintQueueMissing;
    case QueueProblem::NotAllowed: return queue + MessageTexts.MsgPrintQueueForbidden;
    case QueueProblem::Other: return queue + MessageTexts.MsgPrintQueueAnswer + answer.error;
    // The queue named no problem, so the printer's own detail follows after the switch.
    case QueueProblem::None: break;
  }
  return printer.FailureDetail();
}

void SayWhereThePrintWent(const PrinterSurface& printer) {
  if (printer.WritesPdf()) {
    // A PDF job that left no file path ends without a message.
    if (!printer.LastPdf().empty()) MsgBox("已经保留到" + printer.LastPdf().string(), vbOKOnly);
    return;
  }
  if (printer.QueueAnswer().queuePaused)
    MsgBox(printer.Queue() + "：" + MessageTexts.MsgPrintQueuePaused, vbOKOnly | vbInformation);
}

std::string PrintJobName() {
  // The placeholder title counts as no title, so an untitled score that was saved is listed under
  // its file's name.
  if (!ScoreTitle.empty() && ScoreTitle != kUnsetScoreTitle) return ScoreTitle;
  const std::string file = FileTitleText(CurrentFileName);
  return file.empty() ? std::string(kUnsetScoreTitle) : file;
}

// The print service is asked only when no PDF can be written, so that a
// normal start does not wait for it.
void TestPrinter() {
  if (PdfCanBeWritten() || !CurrentPrintQueues().Names().empty()) return;
  MsgBox(MessageTexts.MsgPrinterDriverAdvice, vbOKOnly);
}

bool PrintScoreToPrinter() {
  const std::filesystem::path folder = PdfFolder();
  PrinterSurface printer(folder, false, PdfNameOfScore());
  printer.SetJobName(PrintJobName());
  bool printed = false;
  {
    // The inner block puts the old hooks back before the closing message appears and while the
    // printer still exists.
    PrinterHooksScope hooks(printer);
    printed = PrintOnPrinter(&printer);
  }
  if (printed) SayWhereThePrintWent(printer);
  return printed;
}

}  // namespace lor
