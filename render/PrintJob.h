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
#include <vector>

namespace lor {

// The texts around a printed page number (the UI text module may replace
// them with traditional characters).
inline std::string PagePrefixText = "第";
inline std::string PageSuffixText = "页";

// Added to every printed page number; the page-number window sets it and
// keeps it for later jobs.
inline std::int32_t PrintPageOffset = 0;

// How much wider and taller than the layout's paper the sheet is that a
// job lays its pages out on: nonzero only while a job prints on a sheet
// turned in the printer dialog (横向 for a portrait layout, or back). What
// stands at a fixed place of the paper (the footer, the file title) moves
// by half the width and by the height.
struct SheetTurn {
  std::int32_t wider = 0;
  std::int32_t taller = 0;
};
inline SheetTurn PrintedSheetTurn;

// While it lives, the line width is the layout paper's also on a sheet
// turned in the printer dialog: what the page lays out (a system's
// spacing) is worked out as on the layout's paper and then carried across
// the turned sheet's wider columns in the same proportions.
class LayoutPaperWidthScope {
 public:
  LayoutPaperWidthScope();
  ~LayoutPaperWidthScope();
  LayoutPaperWidthScope(const LayoutPaperWidthScope&) = delete;
  LayoutPaperWidthScope& operator=(const LayoutPaperWidthScope&) = delete;

 private:
  std::int32_t wider_;
};

// How many times wider a column of the row is on the sheet printed on than
// on the layout's paper: 1 but on a sheet turned in the printer dialog.
double SheetColumnStretch(std::int32_t row);

// The printed page's size, twips.
struct PageSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Pages as the printer dialog gives them: ranges of page numbers counted
// from 1, first through last, as the user typed them ("2,4", "1-3,5");
// none means every page.
struct PageRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
};
using PageChoice = std::vector<PageRange>;

// Which of the chosen pages the printer dialog asked for, and in what
// order they come out.
enum class PageParity { All, Odd, Even };
struct PageOrder {
  // Odd and even count by the page's number (the first page is odd).
  PageParity parity = PageParity::All;
  bool lastFirst = false;
};

struct PrintJobHooks {
  // The page-number window, shown modally before the printer dialog; it
  // leaves its value in PrintPageOffset. False when the user cancelled it.
  std::function<bool()> AskPageOffset;
  // The paper the score is laid out on, twips as it lies (wider than tall
  // is landscape); set on the printer before the printer dialog.
  std::function<void(double widthTwips, double heightTwips)> SetPaperSize;
  // The printer dialog with pages 0..lastPage offered; returns false when
  // cancelled, else the pages chosen.
  std::function<bool(std::int32_t lastPage, PageChoice& pages)> ChoosePages;
  // The paper chosen in the printer dialog, twips as it lies.
  std::function<PageSize()> ChosenPaper;
  // The page set and page order chosen in the printer dialog.
  std::function<PageOrder()> ChosenOrder;
  // Everything drawn from now on is `scale` times its size.
  std::function<void(double scale)> SetDrawingScale;
  // Ends the page drawn so far and starts the next of the same document.
  std::function<void()> NewPage;
  // Sends the document; false when it failed.
  std::function<bool()> EndDoc;
  // Where a document that failed was going: the PDF file the user named in
  // the printer dialog, or the print queue with the print service's
  // reason; empty when there is nothing to say.
  std::function<std::string()> FailureDetail;
  // Abandons the document being drawn.
  std::function<void()> KillDoc;
  // Lays out the main window again (it gives ScreenMargin its screen value).
  std::function<void()> LayoutMainWindow;
};
inline PrintJobHooks PrintHooks;

enum class PrintOutcome { Printed, Cancelled, Failed, NoPages };

// What a job says when the page-number window or the printer dialog was
// cancelled.
inline constexpr const char* kPrintCancelledMessage = "打印被取消，请不要再次取消！";
// What it says when the pages could not be produced or sent; a file the
// document was meant for follows.
inline constexpr const char* kPrintFailedMessage = "打印失败：乐谱没有能够送到打印机或写成文件。";
// What it says when every page asked for lies after the score's last page.
inline constexpr const char* kPrintNoPagesMessage = "所选的页都在乐谱的最后一页之后，没有打印。";


// " 第3页" for page index 2 with offset 0.
std::string PageNumberText(std::int32_t pageIndex);
// The printed file title: the file name without folders, up to its first
// "."; empty for an unsaved score.
std::string FileTitleText(const std::string& fileName);
// The file name with its extension, without its folders.
std::string FileNameWithoutFolders(const std::string& path);

// The pages of the table 0..lastPage that the choice names, each once, of
// the parity asked for, ascending or, last page first, descending; pages
// after lastPage are left out.
std::vector<std::int32_t> PagesToPrint(const PageChoice& choice, std::int32_t lastPage, PageOrder order = {});

// Rebuilds PageTable from the row heights: a row whose bottom
// (PrintedRowBottom) would pass PrintPageHeight - 1400 opens the next page together with the rows of its
// system above it, so a system is never split (one taller than a page
// alone is); the last page runs through the last row. FirstShownRow ends
// at the last page's first row.
void ComputePageBreaks();

// The last page of PageTable on which a row holds notes, marks or lyrics
// before the piece's end; 0 when none. The printer dialog offers the pages
// up to it and the preview steps no further. Bar lines alone do not count:
// a new score has them on every row, and its free rows would print as
// pages of empty staves.
std::int32_t LastPageHoldingMusic();

// How many systems have rows holding notes, marks or lyrics before the
// piece's end on page `pageIndex` of PageTable.
std::int32_t SystemsHoldingMusic(std::int32_t pageIndex);

// Pages filled before one is added: the pages are cut at the printed row
// spacing, which is a row's. A spacing the user widened in the layout
// window, or other rows a page chosen, is printed as set; one narrowed
// there is pressed by as much as the program's own spacing would be on the
// same pages, so that it never prints wider than that. Otherwise, where
// systems of several staves could stand on
// fewer pages with their rows pressed closer, or where the last page would
// hold a single system that the pages before could take so, every page's
// rows are pressed alike, as little as saves the pages (and as leaves no
// page holding fewer systems than the next, where the pages saved allow
// that) and no closer than kLeastPressedRowSpacing of the base spacing:
// about eight staff spaces from staff to staff, as close as engravers set
// the staves of a group and as the layout's twelve rows a page set them;
// systems of numbered rows only no closer than
// kLeastPressedNumberedRowSpacing, about three and a half digits from row
// to row: a numbered row's digits with their octave dots and duration
// lines reach less far than a staff with its notes, and chords stacked
// over a row keep their own room from the row above (RowInkStep).
// Systems of several staves keep half of what the press takes from the
// distance between two systems, up to a sixth of a row and as much of it
// as the pages saved leave room for, so that each stands apart
// (SetSystemGap). Where `rowsAPage` rows (the layout's rows a page) hold
// more whole systems than fit a page at their size, the page takes those,
// drawn smaller until they end above its foot (PrintedPage::scale). A last
// page that would hold a single system takes the last system of the page
// before, where that keeps two or more. The job's pages keep that spacing
// until it ends.
inline constexpr double kLeastPressedRowSpacing = 0.66;
inline constexpr double kLeastPressedNumberedRowSpacing = 0.58;
bool PrintedSpacingSetByTheUser();
void BreakPagesFillingThem(std::int32_t rowsAPage = 0);

// While a job's printer dialog is open: the last page that holds music when
// the pages are laid out on `sheet` (twips as it lies), as the job lays
// them out on a sheet chosen there (a sheet turned against the layout's
// paper takes more or fewer pages). Nothing while no job's dialog is open.
std::optional<std::int32_t> LastPageOnSheet(const PageSize& sheet);

// Left edge of the printed file title, centred on the page by the length
// of the name with its extension.
double FileTitleLeft(const std::string& fileName);

// What each program's job does its own way, for RunPrintJob.
struct PrintJobSteps {
  // PrintPageHeight (and the width where the edition has one) for the paper.
  std::function<void()> setPaperSize;
  // Lays out every row's room, which the page breaks read.
  std::function<void()> layOutRowRoom;
  // The rows a page takes where they are more than fit it at their size
  // (the layout's rows-per-page choice); none (or 0): a page takes what fits.
  std::function<std::int32_t()> rowsAPage;
  // The paper the pages are laid out on, twips as it lies: the printer
  // dialog starts on it; a sheet turned there takes pages laid out across
  // it, and a narrower or shorter paper chosen there takes each page whole,
  // shrunk to fit.
  std::function<PageSize()> scorePaper;
  // What each program draws of a printed page around its rows: the footer
  // of page `page`, the title block and the file title.
  std::function<void(std::int32_t page)> drawFooter;
  std::function<void()> drawTitleBlock;
  std::function<void()> drawFileTitle;
  // Compiles the score, once before the pages' rows are drawn.
  std::function<void()> compile;
  // Draws the screen's page again once the job is over.
  std::function<void()> redrawScreen;
};

// The job both programs run: page breaks, the page-number window and the
// printer dialog (or the preview's one page), the score compiled for paper
// once, each chosen page drawn while PrintMode is 1, one document sent. A
// preview's job takes the page breaks and the compile an earlier page of
// the same preview made, while nothing changed (render/PreviewLayout.h). When the sheet was turned in the
// printer dialog, the rows are widened to the turned sheet and the pages
// cut again at its height, and the pages chosen are those of the turned
// sheet. A cancel in either window ends the
// job before anything is drawn. Every way out puts back the screen's
// first shown row, origin and margin and the duration check's state,
// clears the print flags and row marks and lays the screen out again.
PrintOutcome RunPrintJob(const PrintJobSteps& steps);

// Each program defines this: lornum/render/PrintJob.cpp,
// lorstaff/render/PrintJob.cpp.
// Runs the job. Shows "打印被取消，请不要再次取消！" itself when the
// page-number window or the printer dialog is cancelled, kPrintNoPagesMessage
// when no page asked for exists, and kPrintFailedMessage when a page cannot
// be produced or the document cannot be sent or is refused. Every way out leaves
// PrintMode 0, PrintingFlag 0, the print-row marks 0 and the screen's
// first shown row as they were. Pages after the last one that holds notes,
// marks or lyrics are neither offered nor printed: rows that hold nothing
// but bar lines are empty staves.
PrintOutcome PrintScore();

// Each program defines this: lornum/render/PrintJob.cpp,
// lorstaff/render/PrintJob.cpp.
// The lowest point (twips, on the page laid out from FirstShownRow) the
// row shown at `displayRow` takes on the page: ComputePageBreaks opens a
// page at a row that would pass PrintPageHeight - 1400.
std::int32_t PrintedRowBottom(std::int32_t displayRow);

// Each program defines this: lornum/render/PrintJob.cpp,
// lorstaff/render/PrintJob.cpp.
// The size the preview picture takes for the paper option; nothing for an
// option the preview leaves the picture as it is.
std::optional<PageSize> PreviewPageSize();

}  // namespace lor
