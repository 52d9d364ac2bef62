#pragma once
// The print and preview commands the main window's menus and buttons run,
// and what the preview window needs from the main window.
#include <filesystem>
#include <string>
#include <functional>

namespace lor {

class PrintPreviewWindow;
class PrinterSurface;
class QtSurface;
class Surface;

struct PreviewWindowHooks {
  // Shows the main window again (scrolled to its first row) or hides it.
  std::function<void()> ShowMainWindow;
  std::function<void()> HideMainWindow;
  // The layout window, shown modally ("设 置").
  std::function<void()> ShowLayoutWindow;
};
inline PreviewWindowHooks PreviewHooks;

// The preview command ("打印预览与输出图片"): draws page PreviewPage on the
// preview window's picture and shows the window in place of the main one.
// The window's page buttons and the layout window's refresh run it again.
void ShowPrintPreview();

// Draws page PreviewPage on `picture` as the preview window shows it,
// without showing or placing the window: the preview's picture again after
// its screen's scale changed, or a picture of its own. The print target
// and kind the preview had stay.
void DrawPreviewPage(QtSurface& picture);

// The one print command: the menu "精密打印" and Ctrl+P, the print tab and
// the preview's print button. Prints chosen pages through the printer
// dialog, in one document; to a print queue, or as a PDF file (proposed in
// PdfFolder()), saying where it went. True when pages were printed.
bool PrintScoreToPrinter();

// Runs the print job on `printer` with the printer hooks as they are. When
// there is no printer or the job fails with an error, puts the print mode
// and the main window's layout back and asks for a printer driver to be
// installed. The previous print target and kind come back in every case.
bool PrintOnPrinter(Surface* printer);

// Sizes the preview window and its picture for the paper; loads it first.
void LayoutPrintPreviewWindow();

// The preview window once loaded, else nullptr.
PrintPreviewWindow* PrintPreview();
// The preview window, loaded on first use.
PrintPreviewWindow& LoadPrintPreview();
// Closes and deletes the preview window (program end, tests).
void UnloadPrintPreview();

// The start-up's printer check (TestPrinter): warns that printing will not
// work when there is neither a print queue nor a folder a PDF file can be
// written into.
void TestPrinter();

// Where PDF pages go when no printer is installed: the user's documents.
std::filesystem::path PdfFolder();
// The name a PDF of the score is proposed under: the score file's title,
// empty for an unsaved score.
std::string PdfNameOfScore();
// The name a print job carries in the queue: the score's title, else its
// file's title, else the title of an untitled score.
std::string PrintJobName();
// Where a document of `printer` that failed was going and why, as the
// failure message names it: the PDF file, or the queue with the reason in
// the program's words (the service's own words follow only a reason the
// program does not know).
std::string PrintFailureDetail(const PrinterSurface& printer);
// After a document was sent: names the PDF file it became, or says that
// the queue that took it is paused, so the job waits there.
void SayWhereThePrintWent(const PrinterSurface& printer);
// Where picture export proposes to save: the user's pictures.
std::filesystem::path PicturesFolder();

}  // namespace lor
