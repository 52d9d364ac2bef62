/*
 * Runs the preview and print commands by pointing the shared print target and print kind at a
 * surface and then calling PrintScore. The preview draws on the picture of one window, which is
 * created on first use and kept until it is unloaded. Printing uses a printer surface that lives
 * for a single call, so a scope object connects it to the print hooks and disconnects it before
 * the surface is destroyed.
 */
#include "render/preview/PrintCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>
#include <memory>
#include <system_error>

#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/qt/PrinterSurface.h"
#include "render/OutputDevice.h"
#include "render/PictureExport.h"
#include "render/PrintJob.h"
#include "render/preview/PrintPreviewWindow.h"
#include "render/preview/PrinterDialog.h"

namespace lor {

namespace {

// Returns the owning pointer by reference, so LoadPreview can fill it and UnloadPrintPreview can
// empty it.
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

PrintPreviewWindow& LoadPreview() {
  // Installed only when nothing is set yet, so a handler put there earlier stays in use.
  if (!PutImageOnClipboard) PutImageOnClipboard = PutOnClipboard;
  if (!Window()) Window() = std::make_unique<PrintPreviewWindow>();
  return *Window();
}

std::filesystem::path StandardFolder(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty()) return ProgramFolder();
  std::filesystem::path folder(path.toStdString());
  std::error_code error;
  // The error is not examined here, since the directory test on the next line decides: a folder
  // that could not be made, or a plain file of that name, falls back to the program folder.
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error) ? folder : ProgramFolder();
}

// Connects the print job to one printer for the length of a job and puts
// the previous target back afterwards.
class PrinterJobScope {
 public:
  // The initialisers save the old target and kind before the body overwrites them. The hooks
  // capture the printer by reference, so it must outlive this object.
  explicit PrinterJobScope(PrinterSurface& printer) : savedTarget_(PrintTarget), savedKind_(PrintKind) {
    PrintTarget = &printer;
    PrintKind = 1;
    PrintHooks.ChoosePages = [&printer](std::int32_t last, std::int32_t& from, std::int32_t& to) {
      return ShowPrinterDialog(printer.Printer(), last, from, to);
    };
    PrintHooks.SetOrientation = [&printer](int orientation) { printer.SetOrientation(orientation); };
    PrintHooks.EndDoc = [&printer] { return printer.EndDoc(); };
    PrintHooks.KillDoc = [&printer] { printer.KillDoc(); };
  }
  // The hooks are emptied, not put back to earlier values, so these scopes must not be nested: an
  // inner one would leave the outer job without hooks.
  ~PrinterJobScope() {
    PrintHooks.ChoosePages = nullptr;
    PrintHooks.SetOrientation = nullptr;
    PrintHooks.EndDoc = nullptr;
    PrintHooks.KillDoc = nullptr;
    PrintTarget = savedTarget_;
    PrintKind = savedKind_;
  }
  PrinterJobScope(const PrinterJobScope&) = delete;
  PrinterJobScope& operator=(const PrinterJobScope&) = delete;

 private:
  Surface* savedTarget_;
  std::int32_t savedKind_;
};

}  // namespace

std::filesystem::path PdfFolder() { return StandardFolder(QStandardPaths::DocumentsLocation); }
std::filesystem::path PicturesFolder() { return StandardFolder(QStandardPaths::PicturesLocation); }

PrintPreviewWindow* PrintPreview() { return Window().get(); }

void UnloadPrintPreview() {
  if (!Window()) return;
  // Has to happen before the reset, or the print target would keep pointing at a picture destroyed
  // with its window.
  if (PrintTarget == &Window()->Pic1()) PrintTarget = nullptr;
  Window().reset();
}

void LayoutPrintPreviewWindow() { LoadPreview().LayoutForPaper(); }

void ShowPrintPreview() {
  PrintPreviewWindow& window = LoadPreview();
  PrintKind = 4;
  QtSurface& picture = window.Pic1();
  PrintTarget = &picture;
  picture.SetAutoRedraw(true);
  LayoutPrintPreviewWindow();
  picture.Cls();
  // While a relayout is requested, the page is only drawn again; the windows stay shown or hidden
  // as they are.
  if (Settings[si::RelayoutRequest] == 0) {
    window.show();
    if (PreviewHooks.HideMainWindow) PreviewHooks.HideMainWindow();
  }
  PrintScore();
}

void PrintScoreToPrinter() {
  const std::filesystem::path folder = PdfFolder();
  PrinterSurface printer(folder);
  PrintOutcome outcome;
  {
    // The inner block ends the scope before the message box opens, so while the message waits the
    // print target no longer refers to the local printer.
    PrinterJobScope job(printer);
    outcome = PrintScore();
  }
  // A cancelled or failed job, a real printer, or a run that left no PDF path shows no message.
  if (outcome == PrintOutcome::Printed && printer.WritesPdf() && !printer.LastPdf().empty())
    MsgBox("已经保留到" + folder.string(), vbOKOnly);
}

}  // namespace lor
