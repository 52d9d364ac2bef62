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
#include <optional>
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
  // The paper of the document, twips; applied after the dialog.
  std::function<void(double widthTwips, double heightTwips)> SetPaperSize;
  // Ends the page drawn so far and starts the next of the same document.
  std::function<void()> NewPage;
  // Sends the document; false when it failed.
  std::function<bool()> EndDoc;
  // Where the document goes when that is a file (the PDF the user named in
  // the printer dialog); empty for a printer.
  std::function<std::string()> DocumentFile;
  // Abandons the document being drawn.
  std::function<void()> KillDoc;
  // Lays out the main window again (it gives ScreenMargin its screen value).
  std::function<void()> LayoutMainWindow;
};
inline PrintJobHooks PrintHooks;

enum class PrintOutcome { Printed, Cancelled, Failed };

// What a job says when the printer dialog was cancelled.
inline constexpr const char* kPrintCancelledMessage = "打印被取消，请不要再次取消！";
// What it says when the pages could not be produced or sent; a file the
// document was meant for follows.
inline constexpr const char* kPrintFailedMessage = "打印失败：乐谱没有能够送到打印机或写成文件。";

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

// Rebuilds PageTable from the row heights: a row whose bottom would pass
// PrintPageHeight - 1400 opens the next page; the last page runs through
// the last row. FirstShownRow ends at the last page's first row.
void ComputePageBreaks();

// Left edge of the printed file title, centred by the length of the name
// with its extension.
double FileTitleLeft(const std::string& fileName);

// What each program's job does its own way, for RunPrintJob.
struct PrintJobSteps {
  // PrintPageHeight (and the width where the edition has one) for the paper.
  std::function<void()> setPaperSize;
  // After the printer dialog, before the first page: the printer's set-up.
  std::function<void()> preparePrinter;
  // What each program draws of a printed page around its rows: the footer
  // of page `page`, the title block and the file title.
  std::function<void(std::int32_t page)> drawFooter;
  std::function<void()> drawTitleBlock;
  std::function<void()> drawFileTitle;
  // Compiles the score before a page's rows are drawn.
  std::function<void()> compile;
  // Draws the screen's page again once the job is over.
  std::function<void()> redrawScreen;
};

// The job both programs run: page breaks, the page-number window and the
// printer dialog (or the preview's one page), each page drawn while
// PrintMode is 1, one document sent. Every way out puts back the screen's
// first shown row, origin and margin, clears the print flags and row marks
// and lays the screen out again.
PrintOutcome RunPrintJob(const PrintJobSteps& steps);

// Each program defines this: lornum/render/PrintJob.cpp,
// lorstaff/render/PrintJob.cpp.
// Runs the job. Shows "打印被取消，请不要再次取消！" itself when the printer
// dialog is cancelled, and kPrintFailedMessage when a page cannot be
// produced or the document cannot be sent. Every way out leaves
// PrintMode 0, PrintingFlag 0, the print-row marks 0 and the screen's
// first shown row as they were. Pages after the last one that holds notes,
// marks or lyrics are neither offered nor printed: rows that hold nothing
// but bar lines are empty staves.
PrintOutcome PrintScore();

// The printed page's size, twips.
struct PageSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Each program defines this: lornum/render/PrintJob.cpp,
// lorstaff/render/PrintJob.cpp.
// The size the preview picture takes for the paper option; nothing for an
// option the preview leaves the picture as it is.
std::optional<PageSize> PreviewPageSize();

}  // namespace lor
