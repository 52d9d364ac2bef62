// The print job: breaks the score into pages and draws them, all in one
// print document, on the printer; or draws one page on the preview
// picture. The page itself is drawn by RedrawPage through the output-device
// layer while PrintMode is 1.
//
// The caller sets PrintTarget and PrintKind (render/PrintTarget.h) first:
// PrintKind 1 prints through the printer hooks below, any other kind draws
// page PreviewPage on PrintTarget without dialogs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lor {

// The texts around a printed page number (the UI text module may replace
// them with traditional characters).
inline std::string PagePrefixText = "第";
inline std::string PageSuffixText = "页";

// Added to every printed page number; the page-number window sets it and
// keeps it for later jobs.
inline std::int32_t PrintPageOffset = 0;

struct PrintJobHooks {
  // The page-number window, shown modally before the printer dialog; it
  // leaves its value in PrintPageOffset.
  std::function<void()> AskPageOffset;
  // The printer dialog with pages 0..lastPage offered; returns false when
  // cancelled, else the chosen range (0-based) in from and to.
  std::function<bool(std::int32_t lastPage, std::int32_t& from, std::int32_t& to)> ChoosePages;
  // 1 portrait, 2 landscape; applied after the dialog.
  std::function<void(int orientation)> SetOrientation;
  // Ends the page drawn so far and starts the next of the same document.
  std::function<void()> NewPage;
  // Sends the document; false when it failed.
  std::function<bool()> EndDoc;
  // Abandons the document being drawn.
  std::function<void()> KillDoc;
  // Lays out the main window again (it gives ScreenMargin its screen value).
  std::function<void()> LayoutMainWindow;
};
inline PrintJobHooks PrintHooks;

enum class PrintOutcome { Printed, Cancelled, Failed };

// Index of the last page by RowsPerPage (0 means 8), as the printer dialog
// and the preview's page buttons offer it.
std::int32_t LastPageIndex();

// " 第3页" for page index 2 with offset 0.
std::string PageNumberText(std::int32_t pageIndex);
// The printed file title: the file name without folders, up to its first
// "."; empty for an unsaved score.
std::string FileTitleText(const std::string& fileName);
// The file name with its extension, without its folders.
std::string FileNameWithoutFolders(const std::string& path);

// Each program defines this: lornum/render/PrintJob.cpp.
// Runs the job. Shows "打印被取消，请不要再次取消！" itself when the printer
// dialog is cancelled or a page cannot be produced. Every way out leaves
// PrintMode 0, PrintingFlag 0, the print-row marks 0 and the screen's
// first shown row as they were. Pages after the last one that holds a
// symbol are not printed.
PrintOutcome PrintScore();

}  // namespace lor
