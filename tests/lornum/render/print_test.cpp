#include <QImage>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "dialogs/layout/LayoutSlots.h"
#include "lornum/render/AccidentalRoom.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/PrintJob.h"
#include "lornum/render/ZoomChange.h"
#include "marks/Lyrics.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "platform/qt/QtSurface.h"
#include "playback/PerformanceCompiler.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/Relayout.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/lornum/render/PrintJobFixture.h"
#include "tests/render/PrintedSheet.h"
#include "tests/midi/SmfBytes.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

namespace fs = std::filesystem;
using namespace numbered_print;

TEST(PrintTexts, PageNumberAndFileTitle) {
  PrintPageOffset = 0;
  EXPECT_EQ(PageNumberText(0), " 第1页");
  PrintPageOffset = 4;
  EXPECT_EQ(PageNumberText(2), " 第7页");
  PrintPageOffset = 0;
  EXPECT_EQ(FileTitleText("/home/a/曲子/my.song.mjp"), "my");
  EXPECT_EQ(FileTitleText("C:\\a\\b\\歌.mus"), "歌");
  EXPECT_EQ(FileTitleText(""), "");
}


// Every row lands on exactly one page, the last row included, and a page
// breaks only where its next row would pass the foot of the paper with its
// ink.
TEST_F(PrintJobTest, PageBreaksCoverEveryRowAndFillEachPage) {
  SetPaperSizeGlobals();
  ComputePageBreaks();
  ASSERT_GE(PageTable.size(), 3u);
  EXPECT_EQ(PrintPageIndex, static_cast<std::int32_t>(PageTable.size()) - 1);
  const std::int32_t limit = PrintPageHeight - 1400;
  std::int32_t expectedFirst = 0;
  for (const PrintedPage& page : PageTable) {
    EXPECT_EQ(page.firstRow, expectedFirst);
    EXPECT_GT(page.rowCount, 0);
    EXPECT_EQ(page.lastRow - page.firstRow, page.rowCount);
    Settings[si::FirstShownRow] = static_cast<float>(page.firstRow);
    EXPECT_LE(PrintedRowBottom(page.lastRow - 1), limit);
    if (&page != &PageTable.back()) {
      EXPECT_GT(PrintedRowBottom(page.lastRow), limit);
    }
    expectedFirst = page.lastRow;
  }
  EXPECT_EQ(expectedFirst, 24);
}

TEST_F(PrintJobTest, PreviewDrawsOnePageWithItsNumberAndTitle) {
  const std::int32_t rowSpacing = RowSpacing;
  Settings[si::PreviewPage] = 1;
  Settings[si::PrintTitleFooter] = 1;
  CurrentFileName = "/home/a/my.song.mjp";
  PrintPageOffset = 1;
  PrintTarget = &target_;
  PrintKind = 4;
  int endDocs = 0;
  PrintHooks.EndDoc = [&endDocs] { return ++endDocs, true; };
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);

  const auto texts = Printed(target_);
  EXPECT_TRUE(Contains(texts, " 第3页"));
  EXPECT_FALSE(Contains(texts, " 第2页"));
  const auto prints = target_.CallsOf("Print");
  const auto title = std::find_if(prints.begin(), prints.end(), [](const auto& c) { return c.text == "my"; });
  ASSERT_NE(title, prints.end());
  EXPECT_EQ(title->args[0], 4125);
  EXPECT_EQ(title->args[1], 1750);
  EXPECT_EQ(endDocs, 0);
  EXPECT_TRUE(dialogs::Asked().empty());
  ExpectScreenStateBack(rowSpacing);
}

// While the duration check is on, its red bars are on the screen again
// after a preview: the check stayed on but the job switched it off and
// left the bars with the marks of the page it compiled for paper.
TEST_F(PrintJobTest, TheDurationChecksMarksSurviveThePreview) {
  // Bar 2 of the first row holds seven eighths and a quarter.
  ScoreGrid.At(19, 23, 0).ValueCode = 12;
  Settings[si::ShowDurationCheck] = 1;
  CompileScore();
  ASSERT_EQ(ScoreGrid.Get(20, kSlotBarLine, 0).Velocity, 1);
  ASSERT_EQ(ScoreGrid.Get(11, kSlotBarLine, 0).Velocity, 0);
  Settings[si::PreviewPage] = 0;
  PrintTarget = &target_;
  PrintKind = 4;
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
  EXPECT_EQ(Settings[si::ShowDurationCheck], 1);
  EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, 0).Velocity, 1);
  EXPECT_EQ(ScoreGrid.Get(11, kSlotBarLine, 0).Velocity, 0);
  Settings[si::ShowDurationCheck] = 0;
}

TEST_F(PrintJobTest, UntickedPageNumbersPrintNoFooter) {
  Settings[si::LayoutOptions + 5] = 1;
  Settings[si::PreviewPage] = 0;
  PrintTarget = &target_;
  PrintKind = 4;
  PrintScore();
  Settings[si::LayoutOptions + 5] = 0;
  for (const auto& text : Printed(target_)) EXPECT_EQ(text.find("第"), std::string::npos) << text;
}

// Paper kind 1 moves the notes by the horizontal print offset; kind 0
// keeps them where the screen has them.
TEST_F(PrintJobTest, HorizontalOffsetMovesThePageOnlyForPaperKindOne) {
  PrintOffsetX = 600;
  PrintTarget = &target_;
  PrintKind = 4;
  std::vector<double> firstGlyphX;
  for (int kind : {0, 1}) {
    Settings[si::PaperKind] = static_cast<float>(kind);
    target_.ClearCalls();
    PrintScore();
    const auto glyphs = target_.CallsOf("TextOutA");
    ASSERT_FALSE(glyphs.empty());
    firstGlyphX.push_back(glyphs.front().args[0]);
  }
  Settings[si::PaperKind] = 0;
  PrintOffsetX = 0;
  EXPECT_EQ(firstGlyphX[1] - firstGlyphX[0], 600 / 15);
}

// The lines a page draws, bar lines and stems among them: where each
// ends, in the surface's units, and the pixels it paints.
std::vector<std::vector<double>> DrawnLines(const RecordingSurface& surface) {
  std::vector<std::vector<double>> lines;
  for (const auto& call : surface.Calls()) {
    if (call.op != "Line" && call.op != "LineTo") continue;
    std::vector<double> line = call.args;
    for (const int edge : {call.box.left, call.box.top, call.box.right, call.box.bottom}) line.push_back(edge);
    lines.push_back(line);
  }
  return lines;
}

// "过滤空小节线" leaves a bar line out of print only where the bar is empty
// in every voice of its system: a bar that holds music in one voice keeps
// its line in every row, whichever voice leaves it unwritten, as it does
// with the option off.
TEST_F(PrintJobTest, AnEmptyBarLosesItsLineOnlyWhereNoVoiceHoldsMusic) {
  struct Case {
    const char* name;
    std::vector<int> emptyRows;  // rows whose second bar is emptied
    bool lineKept;
  };
  const Case cases[] = {
      {"the numbered voice rests unwritten under the staff's notes", {0}, true},
      {"the staff rests unwritten under the numbered notes", {1}, true},
      {"both voices empty", {0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto printed = [&](float printEmptyBars) {
      // One system, bar lines at columns 15 and 28; the staff rows after it
      // are left out of print by the same option.
      test::BuildMixedScore();
      Settings[si::LastRow] = 1;
      for (const int row : c.emptyRows)
        for (int column = 16; column < 28; ++column) {
          for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) ScoreGrid.At(column, slot, row) = ScoreCell{};
          ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode = 0;
        }
      Settings[si::LayoutOptions + 10] = printEmptyBars;
      target_.ClearCalls();
      PrintTarget = &target_;
      PrintKind = 4;
      Settings[si::PreviewPage] = 0;
      EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
      return DrawnLines(target_);
    };
    const auto filtered = printed(0);
    const auto everyLine = printed(1);
    Settings[si::LayoutOptions + 10] = 0;
    if (c.lineKept) {
      EXPECT_EQ(filtered, everyLine);
    } else {
      EXPECT_LT(filtered.size(), everyLine.size());
      for (const auto& line : filtered) EXPECT_NE(std::find(everyLine.begin(), everyLine.end(), line), everyLine.end());
    }
  }
}


// Hidden rows (a part left out, an imported score's resting rows) take no
// room on the pages: the page table covers the rows shown, each once, every
// page begins a system, and the score prints on fewer pages than with all
// its rows shown, never on more (the pages were cut from as many display
// rows as the score has rows, the rows past the shown ones counted as the
// score's first, and so printed again).
TEST_F(PrintJobTest, HiddenRowsTakeNoRoomOnThePages) {
  BuildSystems(12, 3);
  PrintedJob all;
  const std::int32_t allPages = PrintOfferingEveryPage(all, printer_);
  for (int system = 0; system < 12; ++system)
    for (const int row : {3 * system + 1, 3 * system + 2})
      if (system % 3 != 0) RowInfo[row].RowKind = 1;
  PrintedJob hidden;
  const std::int32_t hiddenPages = PrintOfferingEveryPage(hidden, printer_);
  EXPECT_LT(hiddenPages, allPages);
  std::int32_t expectedFirst = 0;
  for (const PrintedPage& page : PageTable) {
    EXPECT_EQ(page.firstRow, expectedFirst);
    const std::int32_t row = GridRowOfDisplayRow(page.firstRow);
    EXPECT_EQ(row % 3, 0) << "page " << &page - PageTable.data() << " begins inside a system";
    for (std::int32_t d = page.firstRow; d < page.lastRow; ++d) EXPECT_EQ(RowInfo[GridRowOfDisplayRow(d)].RowKind, 0);
    expectedFirst = page.lastRow;
  }
  EXPECT_EQ(expectedFirst, DisplayRowOfGridRow(Settings.Int(si::LastRow)) + 1);
  RowInfo.Clear();
}

TEST_F(PrintJobTest, PrintingSendsTheChosenPagesAsOneDocument) {
  const std::int32_t rowSpacing = RowSpacing;
  PrintTarget = &printer_;
  PrintKind = 1;
  PrintedJob job;
  RecordPrinting(job, printer_);
  int offered = -1;
  std::vector<std::pair<double, double>> papersBeforeTheDialog;
  std::vector<std::pair<double, double>> papers;
  PrintHooks.AskPageOffset = [] { return PrintPageOffset = 10, true; };
  PrintHooks.SetPaperSize = [&papers](double w, double h) { papers.emplace_back(w, h); };
  PrintHooks.ChoosePages = [&](std::int32_t last, PageChoice& pages) {
    offered = last;
    papersBeforeTheDialog = papers;
    pages = {{2, 100}};  // more than the table holds
    return true;
  };
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);

  EXPECT_EQ(offered, 2);  // 24 rows at 8 a page
  // The printer dialog starts on the score's paper.
  EXPECT_EQ(papersBeforeTheDialog, (std::vector<std::pair<double, double>>{{11910, 16845}}));
  ASSERT_EQ(job.modeAtEnd.size(), 1u) << "one document";
  EXPECT_EQ(job.modeAtEnd[0], 1);
  const auto& pages = job.documents[0];
  ASSERT_EQ(pages.size(), PageTable.size() - 1);
  for (std::size_t i = 0; i < pages.size(); ++i)
    EXPECT_TRUE(Contains(pages[i], " 第" + std::to_string(i + 12) + "页")) << i;
  PrintPageOffset = 0;
  ExpectScreenStateBack(rowSpacing);
}

// Rows the score keeps free after its music make no pages of their own:
// printing stops at the last page that holds a note, a bar line or lyrics.
TEST_F(PrintJobTest, TrailingPagesWithoutSymbolsAreNotPrinted) {
  PrintTarget = &printer_;
  PrintKind = 1;
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice& pages) {
    pages = {{1, 100}};
    return true;
  };
  for (const int filledRows : {3, 0}) {
    test::BuildFullPage(filledRows);
    Settings[si::LastRow] = 47;
    PrintedJob job;
    RecordPrinting(job, printer_);
    EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
    ASSERT_GE(PageTable.size(), 2u) << "the blank rows fill a further page";
    // The page of the filled rows; an empty score prints its first page.
    ASSERT_EQ(job.modeAtEnd.size(), 1u) << filledRows;
    EXPECT_EQ(job.documents[0].size(), 1u) << filledRows << " filled rows";
  }
}

TEST_F(PrintJobTest, CancelledOrFailedPrintingSaysSoAndRestoresTheScreen) {
  const std::int32_t rowSpacing = RowSpacing;
  PrintTarget = &printer_;
  PrintKind = 1;
  int endDocs = 0;
  PrintHooks.EndDoc = [&endDocs] { return ++endDocs, false; };

  PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return false; };
  EXPECT_EQ(PrintScore(), PrintOutcome::Cancelled);
  EXPECT_EQ(endDocs, 0);
  EXPECT_TRUE(printer_.CallsOf("Print").empty());
  ExpectScreenStateBack(rowSpacing);

  PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return true; };
  EXPECT_EQ(PrintScore(), PrintOutcome::Failed);
  EXPECT_EQ(endDocs, 1);  // the document that cannot be sent ends the job
  ExpectScreenStateBack(rowSpacing);

  // A cancel is called a cancel, a document that could not be sent a
  // failure, with the file it was meant for.
  PrintHooks.FailureDetail = [] { return std::string("/tmp/曲.pdf"); };
  EXPECT_EQ(PrintScore(), PrintOutcome::Failed);
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].text, "打印被取消，请不要再次取消！");
  EXPECT_EQ(asked[1].text, kPrintFailedMessage);
  EXPECT_EQ(asked[2].text, std::string(kPrintFailedMessage) + "\n/tmp/曲.pdf");
}

// A new score has bar lines on every row: rows with nothing else are empty
// staves, which are neither offered nor printed after the music.
TEST_F(PrintJobTest, TrailingPagesOfBarLinesAloneAreNeitherOfferedNorPrinted) {
  PrintTarget = &printer_;
  PrintKind = 1;
  std::int32_t offered = -1;
  PrintHooks.ChoosePages = [&offered](std::int32_t last, PageChoice&) {
    offered = last;
    return true;
  };
  test::BuildFullPage(3);
  Settings[si::LastRow] = 47;
  if (ScoreGrid.RowHi() < 47) ScoreGrid.ResizeRows(47);
  for (int row = 3; row <= 47; ++row) ScoreGrid.At(FirstNoteColumn + 16, kSlotBarLine, row).SymbolCode = kCodeBarLine;
  PrintedJob job;
  RecordPrinting(job, printer_);
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
  ASSERT_GE(PageTable.size(), 2u);
  EXPECT_EQ(offered, 0) << "the printer dialog offers the one page of music";
  ASSERT_EQ(job.modeAtEnd.size(), 1u);
  EXPECT_EQ(job.documents[0].size(), 1u);
}

// A score stored by the numbered versions that normalise their verses (3.0,
// 3.1, 4.0) reads every row's verses back as ten lines, empty or not: rows
// kept free after the music, as such a file keeps its sixteen or more rows,
// make no blank page; a free row given a verse keeps its page.
std::string WithFreeRows(const std::string& stored, int rows, const std::string& lastVerse) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= stored.size()) {
    const std::size_t end = stored.find('\n', from);
    lines.push_back(stored.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  const bool crlf = !lines[0].empty() && lines[0].back() == '\r';
  const std::string eol = crlf ? "\r" : "";
  // Header item 7 is the last row; the verses stand just before the first
  // cell record, the first line after the header of seven items or more.
  std::string& header = lines[2];
  std::size_t item = 0;
  for (int commas = 0; commas < 6; ++commas) item = header.find(',', item) + 1;
  const int storedRows = std::stoi(header.substr(item)) + 1;
  header = header.substr(0, item) + std::to_string(rows - 1) + header.substr(header.find(',', item));
  std::size_t firstCell = 3;
  while (std::count(lines[firstCell].begin(), lines[firstCell].end(), ',') < 6) ++firstCell;
  std::vector<std::string> verses(static_cast<std::size_t>(rows - storedRows), "\"\"" + eol);
  verses.back() = "\"" + lastVerse + "\"" + eol;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(firstCell), verses.begin(), verses.end());
  std::string out;
  for (std::size_t k = 0; k < lines.size(); ++k) out += lines[k] + (k + 1 < lines.size() ? "\n" : "");
  return out;
}

TEST_F(PrintJobTest, AnOlderScoresFreeRowsMakeNoBlankPage) {
  struct Case {
    const char* fixture;
    int rows;
    const char* lastVerse;  // of the last free row, as the file stores it
    bool lastPageKept;
  };
  const Case cases[] = {
      {"tests/lornum/core/fixtures/v31.mjp", 16, "", false},
      {"tests/lornum/core/fixtures/v31.mjp", 40, "", false},
      {"tests/lornum/render/fixtures/half_before_bar_v31.mjp", 16, "", false},
      {"tests/lornum/render/fixtures/half_before_bar_v30.mjp", 24, "", false},
      {"tests/lornum/core/fixtures/v40.mjp", 16, "", false},
      {"tests/lornum/render/fixtures/half_before_bar_v31.mjp", 40, "1\xb8\xe8\xb4\xca", true},
  };
  const test::TempFolder folder("lor_free_rows");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + ", " + std::to_string(c.rows) + " rows");
    std::ifstream in(fs::path(LOR_SOURCE_DIR) / c.fixture, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path file = folder / "old.mjp";
    std::ofstream(file, std::ios::binary) << WithFreeRows(stored, c.rows, c.lastVerse);
    std::string error;
    ASSERT_TRUE(test::NumberedPageSession().Load(file.string(), error)) << error;
    ASSERT_EQ(Settings.Int(si::LastRow), c.rows - 1);
    PrintedJob job;
    const std::int32_t offered = PrintOfferingEveryPage(job, printer_);
    ASSERT_GE(PageTable.size(), 2u) << "the free rows fill a further page";
    ASSERT_EQ(job.modeAtEnd.size(), 1u);
    if (c.lastPageKept) {
      EXPECT_EQ(offered, static_cast<std::int32_t>(PageTable.size()) - 1) << "the verse keeps its page";
    } else {
      EXPECT_EQ(offered, 0) << "the printer dialog offers the page of music only";
      EXPECT_EQ(job.documents[0].size(), 1u);
    }
  }
}

// The pages go by the rows' height, not by a count of rows a page, and
// break between systems: ten systems of two rows of tall chords take three
// pages, each beginning with a right hand, where ten systems of plain rows
// take two, and the printer dialog offers the three.
TEST_F(PrintJobTest, PagesBreakBetweenSystemsByTheirHeight) {
  BuildSystems(10, 2);
  Settings[si::RowsPerPage] = 8;
  PrintedJob plain;
  EXPECT_EQ(PrintOfferingEveryPage(plain, printer_), 1);
  test::BuildTallPiano(10);
  Settings[si::RowsPerPage] = 8;
  PrintedJob job;
  EXPECT_EQ(PrintOfferingEveryPage(job, printer_), 2);
  ASSERT_EQ(job.modeAtEnd.size(), 1u);
  EXPECT_EQ(job.documents[0].size(), 3u);
  std::int32_t expectedFirst = 0;
  for (const PrintedPage& page : PageTable) {
    EXPECT_EQ(page.firstRow, expectedFirst);
    EXPECT_EQ(page.firstRow % 2, 0) << "page " << &page - PageTable.data() << " begins inside a system";
    expectedFirst = page.lastRow;
  }
  EXPECT_EQ(expectedFirst, 20);
}

// A landscape layout's page number and notice lines stand on its page,
// above its foot, as on an upright one.
TEST_F(PrintJobTest, ALandscapePageKeepsItsFooterOnThePage) {
  for (const char* orientation : {"横向", "纵向"}) {
    SCOPED_TRACE(orientation);
    PaperOrientation = orientation;
    SetPaperName("A4");
    target_.ClearCalls();
    PrintTarget = &target_;
    PrintKind = 4;
    Settings[si::PreviewPage] = 0;
    ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
    const auto prints = target_.CallsOf("Print");
    const auto footer = std::find_if(prints.begin(), prints.end(), [](const auto& c) { return c.text == " 第1页"; });
    ASSERT_NE(footer, prints.end());
    ASSERT_GE(prints.end() - footer, 4) << "the page number and three notice lines";
    for (auto line = footer; line != footer + 4; ++line) {
      EXPECT_GT(line->args[1], WorkPageHeight * 0.85) << line->text;
      EXPECT_LT(line->args[1] + 300, WorkPageHeight) << line->text;
    }
  }
}

// The screen's zoom is not printed: at any zoom the printer gets the
// pages, texts and sizes it gets at 100 %, and the screen keeps its zoom.
TEST_F(PrintJobTest, AZoomedScreenPrintsThePageAtItsOwnSize) {
  struct Printout {
    std::vector<std::vector<std::string>> pages;
    std::vector<double> pageNumberPoints;
  };
  const auto print = [this](int percent) {
    test::NumberedPageSession().SetZoom(percent, 4);
    const std::int32_t rowSpacing = RowSpacing;
    PrintTarget = &printer_;
    PrintKind = 1;
    Printout out;
    PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return true; };
    const auto takePage = [&out, this] {
      out.pages.push_back(Printed(printer_));
      for (const auto& call : printer_.CallsOf("Print"))
        if (call.text.starts_with(" 第")) out.pageNumberPoints.push_back(call.fontSize);
      printer_.ClearCalls();
    };
    PrintHooks.NewPage = takePage;
    PrintHooks.EndDoc = [&takePage] { return takePage(), true; };
    EXPECT_EQ(PrintScore(), PrintOutcome::Printed) << percent;
    EXPECT_EQ(lornum::ZoomPercent(), percent);
    EXPECT_EQ(RowSpacing, rowSpacing) << percent;
    return out;
  };
  const Printout plain = print(100);
  ASSERT_EQ(plain.pages.size(), 3u);
  for (const int percent : {50, 200, 300}) {
    const Printout zoomed = print(percent);
    EXPECT_EQ(zoomed.pages, plain.pages) << percent;
    EXPECT_EQ(zoomed.pageNumberPoints, plain.pageNumberPoints) << percent;
  }
  test::NumberedPageSession().SetZoom(100, 4);
}
// The preview shows, at any zoom of the screen, the pages printing makes
// and at their own size: the same rows on each page, on a picture of the
// paper's size.
TEST_F(PrintJobTest, AZoomedScreenPreviewsThePagesItPrints) {
  const auto pages = [this](int kind) {
    PrintTarget = kind == 1 ? &printer_ : &target_;
    PrintKind = kind;
    PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return true; };
    Settings[si::PreviewPage] = 0;
    EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    for (const PrintedPage& page : PageTable) rows.emplace_back(page.firstRow, page.lastRow);
    return rows;
  };
  const auto printed = pages(1);
  ASSERT_EQ(printed.size(), 3u);
  for (const int percent : {50, 200}) {
    test::NumberedPageSession().SetZoom(percent, 4);
    EXPECT_EQ(pages(4), printed) << percent;
    const std::optional<PageSize> picture = PreviewPageSize();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 11910) << percent;
    EXPECT_EQ(picture->height, 16845) << percent;
    EXPECT_EQ(lornum::ZoomPercent(), percent);
  }
  test::NumberedPageSession().SetZoom(100, 4);
}


}  // namespace
}  // namespace lor
