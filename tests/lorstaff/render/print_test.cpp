// Lorstaff's print job: its two papers, the page table, the page footer
// and file title, the printer's page range and paper, and the screen state
// put back on every way out.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "dialogs/layout/LayoutSlots.h"
#include "lorstaff/render/PrintJob.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "playback/PerformanceSettings.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kLastRow = 31;

class StaffPrintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallEngineHooks();
    TextFontFace = "宋体";
    DigitFontFace = "黑体";
    InitGlobals();
  }
  void SetUp() override {
    ResetScore();
    Settings[si::LastRow] = kLastRow;
    Settings[si::RowsPerPage] = 8;
    Settings[si::LayoutOptions + 5] = 0;
    Settings[si::PrintTitleFooter] = 0;
    SetPaperKind(0);
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    PrintHooks = PrintJobHooks{};
    PrintPageOffset = 0;
    CurrentFileName.clear();
    Settings[si::FirstShownRow] = 4;
  }
  void TearDown() override {
    PrintHooks = PrintJobHooks{};
    PrintTarget = nullptr;
    PrintKind = 0;
  }

  // A note in every row, so that no page is blank.
  static void FillRows() {
    for (int row = 0; row <= kLastRow; ++row) {
      ScoreGrid(FirstNoteColumn, 23, row).SymbolCode = 5;
      ScoreGrid(FirstNoteColumn, 46, row).SymbolCode += 1;
    }
  }

  void ExpectScreenStateBack(std::int32_t rowSpacing) {
    EXPECT_EQ(PrintMode, 0);
    EXPECT_EQ(KeepDrumFlags, 0);
    EXPECT_EQ(Settings[si::PrintingFlag], 0);
    EXPECT_EQ(Settings[si::ShowDurationCheck], 0);
    EXPECT_EQ(Settings[si::FirstShownRow], 4);
    EXPECT_EQ(RowSpacing, rowSpacing);
    for (int row = 0; row <= kLastRow; ++row) EXPECT_EQ(ScoreGrid.Get(FirstColumn - 1, 45, row).Velocity, 0) << row;
  }

  static std::vector<SurfaceCall> Prints(const RecordingSurface& surface, const std::string& text) {
    std::vector<SurfaceCall> found;
    for (const auto& call : surface.CallsOf("Print"))
      if (call.text == text) found.push_back(call);
    return found;
  }

  RecordingSurface preview_{794, 1123};
  RecordingSurface printer_{794, 1123, 2.4, true};
};

// Every row lands on exactly one page, the last row included; 16K paper
// is shorter than A4, so it takes at least as many pages.
TEST_F(StaffPrintTest, PageBreaksCoverEveryRowOnEitherPaper) {
  std::size_t pagesA4 = 0;
  for (const int kind : {0, 1}) {
    SetPaperKind(kind);
    lorstaff::SetPaperSizeGlobals();
    EXPECT_EQ(PrintPageHeight, kind == 0 ? 16845 : 15313);
    ComputePageBreaks();
    ASSERT_GE(PageTable.size(), 2u) << kind;
    std::int32_t expectedFirst = 0;
    for (const PrintedPage& page : PageTable) {
      EXPECT_EQ(page.firstRow, expectedFirst);
      EXPECT_EQ(page.lastRow - page.firstRow, page.rowCount);
      EXPECT_GT(page.rowCount, 0);
      expectedFirst = page.lastRow;
    }
    EXPECT_EQ(expectedFirst, kLastRow + 1) << kind;
    if (kind == 0) pagesA4 = PageTable.size();
    else EXPECT_GE(PageTable.size(), pagesA4);
  }
  // Another paper value leaves the page height as it was.
  Settings[si::PaperKind] = 7;
  lorstaff::SetPaperSizeGlobals();
  EXPECT_EQ(PrintPageHeight, 15313);
}

// Systems of three staves on pages that hold eight rows: each page ends
// after its last whole system, and the next begins with a first staff.
TEST_F(StaffPrintTest, PagesBreakBetweenSystems) {
  Settings[si::VoiceCount] = 3;
  FillRows();
  lorstaff::SetPaperSizeGlobals();
  ComputePageBreaks();
  ASSERT_GE(PageTable.size(), 2u);
  for (const PrintedPage& page : PageTable) EXPECT_EQ(page.firstRow % 3, 0) << page.firstRow;
  EXPECT_EQ(PageTable[0].rowCount, 6);
  EXPECT_EQ(PageTable.back().lastRow, kLastRow + 1);
}

TEST_F(StaffPrintTest, TheFooterStandsWhereThePaperAndRowsPerPagePutIt) {
  struct Case {
    int paper, rowsPerPage;
    std::int32_t offsetY;
    double x, y;
  };
  for (const Case& c : {Case{0, 8, 105, 5220, 15360}, Case{1, 8, -75, 5020, 13800}, Case{0, 12, -405, 5220, 15555},
                        Case{1, 12, -465, 5020, 14415}}) {
    SetPaperKind(c.paper);
    PrintOffsetY = c.offsetY;
    Settings[si::RowsPerPage] = static_cast<float>(c.rowsPerPage);
    Settings[si::PreviewPage] = 0;
    preview_.ClearCalls();
    PrintTarget = &preview_;
    PrintKind = 4;
    ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
    const auto footer = Prints(preview_, " 第1页");
    ASSERT_EQ(footer.size(), 1u) << c.paper << "/" << c.rowsPerPage;
    EXPECT_EQ(footer[0].args[0], c.x);
    EXPECT_EQ(footer[0].args[1], c.y);
  }
  // The layout option "打印页码" unticked: no footer.
  Settings[si::LayoutOptions + 5] = 1;
  preview_.ClearCalls();
  PrintScore();
  EXPECT_TRUE(Prints(preview_, " 第1页").empty());
}

TEST_F(StaffPrintTest, ThePreviewDrawsItsOnePageWithTheFileTitle) {
  const std::int32_t rowSpacing = RowSpacing;
  Settings[si::PrintTitleFooter] = 1;
  // The last row holds a note, so the last page of the table holds music.
  ScoreGrid(FirstNoteColumn, 23, kLastRow).SymbolCode = 5;
  ScoreGrid(FirstNoteColumn, 46, kLastRow).SymbolCode += 1;
  struct Case {
    const char* file;
    const char* title;
    double x;
  };
  for (const Case& c : {Case{"/home/a/song.old.mus", "song", 5720 - 12 / 2.0 * 290},
                        Case{"C:\\曲\\歌", "歌", 5720 - 1 / 2.0 * 290}, Case{"", "", 0}}) {
    CurrentFileName = c.file;
    Settings[si::PreviewPage] = 99;
    preview_.ClearCalls();
    PrintTarget = &preview_;
    PrintKind = 4;
    int endDocs = 0;
    PrintHooks.EndDoc = [&endDocs] { return ++endDocs, true; };
    ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
    // A page past the table is its last page.
    const auto last = static_cast<std::int32_t>(PageTable.size()) - 1;
    EXPECT_EQ(Settings.Int(si::PreviewPage), last);
    EXPECT_EQ(Prints(preview_, PageNumberText(last)).size(), 1u);
    EXPECT_EQ(preview_.CallsOf("Print").size(), c.title[0] == '\0' ? 1u : 2u) << c.file;
    if (c.title[0] != '\0') {
      const auto title = Prints(preview_, c.title);
      ASSERT_EQ(title.size(), 1u) << c.file;
      EXPECT_EQ(title[0].args[0], c.x);
      EXPECT_EQ(title[0].args[1], 1750);
    }
    EXPECT_EQ(endDocs, 0);
    EXPECT_TRUE(dialogs::Asked().empty());
    ExpectScreenStateBack(rowSpacing);
  }
}

TEST_F(StaffPrintTest, PrintingSendsTheChosenPagesOnA4AsOneDocument) {
  FillRows();
  const std::int32_t rowSpacing = RowSpacing;
  for (const int paper : {0, 1}) {
    SetPaperKind(paper);
    printer_.ClearCalls();
    PrintTarget = &printer_;
    PrintKind = 1;
    std::int32_t offered = -1;
    int askedOffset = 0, newPages = 0, endDocs = 0;
    std::pair<double, double> paperSize;
    std::pair<double, double> paperInTheDialog;
    PrintHooks.AskPageOffset = [&] { return ++askedOffset, true; };
    PrintHooks.ChoosePages = [&](std::int32_t lastPage, PageChoice& pages) {
      offered = lastPage;
      paperInTheDialog = paperSize;
      pages = {{1, 100}};
      return true;
    };
    PrintHooks.SetPaperSize = [&](double w, double h) { paperSize = {w, h}; };
    PrintHooks.NewPage = [&] { ++newPages; };
    PrintHooks.EndDoc = [&] { return ++endDocs, true; };
    ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
    EXPECT_EQ(askedOffset, 1);
    // 32 rows at 8 a page.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(paperInTheDialog, std::pair(11910.0, 16845.0)) << "A4 whatever the layout's paper, before the dialog";
    const auto pages = static_cast<int>(PageTable.size());
    EXPECT_EQ(newPages, pages - 1);
    EXPECT_EQ(endDocs, 1);
    for (int page = 0; page < pages; ++page) EXPECT_EQ(Prints(printer_, PageNumberText(page)).size(), 1u) << page;
    ExpectScreenStateBack(rowSpacing);
  }
}

// Whatever the paper and the rows per page, the printer dialog's own range
// prints every row, and each page's last row lies above the page's foot at
// the spacing and the size it is printed with; twelve rows a page put more
// rows on a page than eight.
TEST_F(StaffPrintTest, TheOfferedPagesPrintEveryRowAboveThePageFoot) {
  FillRows();
  std::map<std::pair<int, int>, std::int32_t> firstPageRows;
  for (const int paper : {0, 1})
    for (const int rowsPerPage : {8, 12, 16}) {
      SCOPED_TRACE(std::to_string(paper) + "/" + std::to_string(rowsPerPage));
      SetPaperKind(paper);
      Settings[si::RowsPerPage] = static_cast<float>(rowsPerPage);
      printer_.ClearCalls();
      PrintTarget = &printer_;
      PrintKind = 1;
      PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return true; };
      // Measured after each page is drawn, while the job's spacing holds.
      std::vector<std::int32_t> lowestLines;
      auto measure = [&lowestLines] {
        const PrintedPage& page = PageTable[static_cast<std::size_t>(PrintPageIndex)];
        const std::int32_t drawn = PrintPageDrawn;
        PrintPageDrawn = 0;
        lowestLines.push_back(RoundHalfEven(FractionalSlotToY(44, page.rowCount - 1) * page.scale));
        PrintPageDrawn = drawn;
      };
      PrintHooks.NewPage = measure;
      PrintHooks.EndDoc = [&measure] { return measure(), true; };
      ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
      ASSERT_EQ(lowestLines.size(), PageTable.size());
      EXPECT_EQ(PageTable.back().lastRow, kLastRow + 1);
      for (std::size_t page = 0; page < PageTable.size(); ++page) {
        EXPECT_EQ(Prints(printer_, PageNumberText(static_cast<std::int32_t>(page))).size(), 1u) << page;
        EXPECT_LE(lowestLines[page], PrintPageHeight - 1400) << "page " << page;
      }
      firstPageRows[{paper, rowsPerPage}] = PageTable.front().rowCount;
    }
  for (const int paper : {0, 1}) EXPECT_GT((firstPageRows[{paper, 12}]), (firstPageRows[{paper, 8}])) << paper;
}

// While the printer dialog is open it learns how many pages a sheet takes:
// a sheet turned in it takes the pages the job then prints on it, the
// upright one those it offered, and asking lays out nothing anew.
TEST_F(StaffPrintTest, TheOpenPrinterDialogLearnsThePagesOfATurnedSheet) {
  FillRows();
  const PageSize upright{11906, 16838}, turned{16838, 11906};
  EXPECT_FALSE(LastPageOnSheet(turned)) << "no dialog is open";
  std::int32_t offered = -1;
  std::optional<std::int32_t> onTurned, onUpright, onTurnedAgain;
  const auto pageRows = [] {
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    for (const PrintedPage& page : PageTable) rows.emplace_back(page.firstRow, page.lastRow);
    return rows;
  };
  std::vector<std::pair<std::int32_t, std::int32_t>> offeredPages;
  PrintHooks.ChoosePages = [&](std::int32_t lastPage, PageChoice&) {
    offered = lastPage;
    offeredPages = pageRows();
    onTurned = LastPageOnSheet(turned);
    onUpright = LastPageOnSheet(upright);
    onTurnedAgain = LastPageOnSheet(turned);
    EXPECT_EQ(pageRows(), offeredPages) << "the upright pages stand as they were";
    return true;
  };
  PrintHooks.ChosenPaper = [&] { return turned; };
  int pages = 1;
  PrintHooks.NewPage = [&pages] { ++pages; };
  PrintTarget = &printer_;
  PrintKind = 1;
  ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
  ASSERT_TRUE(onTurned);
  EXPECT_EQ(onUpright, offered);
  EXPECT_EQ(onTurnedAgain, onTurned);
  EXPECT_NE(*onTurned, offered);
  EXPECT_EQ(*onTurned + 1, pages) << "the turned sheet's pages are the pages printed";
  EXPECT_FALSE(LastPageOnSheet(turned)) << "the dialog is closed";
}

TEST_F(StaffPrintTest, ACancelledPrinterDialogPrintsNothingAndPutsTheScreenBack) {
  const std::int32_t rowSpacing = RowSpacing;
  PrintTarget = &printer_;
  PrintKind = 1;
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return false; };
  int endDocs = 0;
  PrintHooks.EndDoc = [&endDocs] { return ++endDocs, true; };
  EXPECT_EQ(PrintScore(), PrintOutcome::Cancelled);
  EXPECT_TRUE(printer_.CallsOf("Print").empty());
  EXPECT_EQ(endDocs, 0);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, kPrintCancelledMessage);
  ExpectScreenStateBack(rowSpacing);
}

}  // namespace
}  // namespace lor
