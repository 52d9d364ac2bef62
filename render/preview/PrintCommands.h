#pragma once
// The print and preview commands the main window's menus and buttons run,
// and what the preview window needs from the main window.
#include <filesystem>
#include <functional>

namespace lor {

class PrintPreviewWindow;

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

// The print command ("精密打印"): prints chosen pages through the printer
// dialog, each page its own document; without a printer, as PDF files in
// PdfFolder().
void PrintScoreToPrinter();

// Sizes the preview window and its picture for the paper; loads it first.
void LayoutPrintPreviewWindow();

// The preview window once loaded, else nullptr.
PrintPreviewWindow* PrintPreview();
// Closes and deletes the preview window (program end, tests).
void UnloadPrintPreview();

// Where PDF pages go when no printer is installed: the user's documents.
std::filesystem::path PdfFolder();
// Where picture export proposes to save: the user's pictures.
std::filesystem::path PicturesFolder();

}  // namespace lor
