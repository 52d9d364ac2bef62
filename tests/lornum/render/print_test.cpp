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

std::vector<std::string> Printed(const RecordingSurface& surface) {
  std::vector<std::string> texts;
  for (const auto& call : surface.CallsOf("Print")) texts.push_back(call.text);
  return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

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

class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NumberedPageSession();
    test::BuildFullPage(24);
    Settings[si::LastRow] = 23;
    test::NumberedPageSession().SetZoom(100, 4);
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

  void ExpectScreenStateBack(std::int32_t rowSpacing) {
    EXPECT_EQ(PrintMode, 0);
    EXPECT_EQ(Settings[si::PrintingFlag], 0);
    EXPECT_EQ(Settings[si::ShowDurationCheck], 0);
    EXPECT_EQ(Settings[si::FirstShownRow], 4);
    EXPECT_EQ(RowSpacing, rowSpacing);
    for (int row = 0; row <= 23; ++row) EXPECT_EQ(ScoreGrid.Get(FirstColumn - 1, 45, row).Velocity, 0) << row;
  }

  RecordingSurface target_{794, 1123};
  RecordingSurface printer_{794, 1123, 2.4, true};
};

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

// Pages printed as they are drawn: a new page at each NewPage, the job's
// documents at each EndDoc.
struct PrintedJob {
  std::vector<std::vector<std::vector<std::string>>> documents;  // pages of each document
  std::vector<int> modeAtEnd;
};

void RecordPrinting(PrintedJob& job, RecordingSurface& printer) {
  job.documents.emplace_back();
  PrintHooks.NewPage = [&job, &printer] {
    job.documents.back().push_back(Printed(printer));
    printer.ClearCalls();
  };
  PrintHooks.EndDoc = [&job, &printer] {
    job.documents.back().push_back(Printed(printer));
    printer.ClearCalls();
    job.modeAtEnd.push_back(PrintMode);
    job.documents.emplace_back();
    return true;
  };
}

// Prints the score on `printer` with every page the printer dialog offers
// chosen, recording the pages into `job`; the last page offered.
std::int32_t PrintOfferingEveryPage(PrintedJob& job, RecordingSurface& printer) {
  PrintTarget = &printer;
  PrintKind = 1;
  std::int32_t offered = -1;
  PrintHooks.ChoosePages = [&offered](std::int32_t last, PageChoice&) {
    offered = last;
    return true;
  };
  RecordPrinting(job, printer);
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
  return offered;
}

// A score of `systems` systems of `voices` numbered rows, each row a bar
// line and a few notes, and free rows after it as a score keeps them.
void BuildSystems(int systems, int voices) {
  test::NewNumberedScore();
  Settings[si::VoiceCount] = static_cast<float>(voices);
  const int rows = systems * voices;
  if (ScoreGrid.RowHi() < rows + 16) ScoreGrid.ResizeRows(rows + 16);
  Settings[si::LastRow] = static_cast<float>(rows + 7);
  for (int row = 0; row < rows; ++row) {
    for (int c = FirstNoteColumn; c < FirstNoteColumn + 12; c += 3)
      test::PutNote(c, row, {static_cast<std::uint8_t>((c + row) % 7 + 1), 12});
    test::PutBar(FirstNoteColumn + 12, row);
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


// The last page that holds music when the pages are cut with the rows
// `spacing` twips apart and two systems `gap` twips further.
std::int32_t LastPageAtSpacing(double spacing, double gap = 0) {
  RowSpacing = RoundHalfEven(spacing);
  SetSystemGap(gap);
  ApplyDefaultLineHeights();
  ComputePageBreaks();
  return LastPageHoldingMusic();
}

// Pages are filled before one is added, on generated scores of 1 to 4
// rows a system and 2 to 30 systems. Systems of several rows take the
// fewest pages their rows give pressed (no closer than the least spacing),
// pressed alike and no more than that needs, and two systems stand further
// apart than two rows of one where the pages leave room for it; rows of one
// staff keep the printed spacing but where the pages before can take a
// last page's single system. No job takes more pages than the printed
// spacing gives, no page starts within a system, and a last page holds a
// single system only where the page before has no more than two to give it.
TEST_F(PrintJobTest, PagesAreFilledBeforeOneIsAdded) {
  std::mt19937 random(79);
  int pressed = 0, kept = 0, company = 0, apart = 0;
  for (int trial = 0; trial < 80; ++trial) {
    const int voices = std::uniform_int_distribution<int>(1, 4)(random);
    const int systems = std::uniform_int_distribution<int>(2, 30)(random);
    SCOPED_TRACE(std::to_string(systems) + " systems of " + std::to_string(voices) + " rows");
    BuildSystems(systems, voices);
    // No room left from an earlier page's lyrics or chords.
    ClearRowRoom(Settings.Int(si::LastRow));
    Settings[si::RowsPerPage] = 8;
    SetPaperSizeGlobals();
    const double full = Settings[si::LineSpacingAdjust] + RowSpacingBase + PrintOffsetY;
    const double least = kLeastPressedNumberedRowSpacing * RowSpacingBase;
    const std::int32_t atFull = LastPageAtSpacing(full);
    const bool lone = atFull > 0 && SystemsHoldingMusic(atFull) == 1;
    const std::int32_t atLeast = LastPageAtSpacing(least);
    BreakPagesFillingThem();
    const std::int32_t got = LastPageHoldingMusic();
    const double spacing = RowSpacing, gap = SystemGap();
    for (const PrintedPage& page : PageTable) EXPECT_EQ(page.firstRow % voices, 0) << "a page begins inside a system";
    if (got > 0 && SystemsHoldingMusic(got) == 1) {
      EXPECT_LE(SystemsHoldingMusic(got - 1), 2) << "a last system alone where the page before could give it company";
    }
    // Cut as the pages come, the last page would have held one system.
    if (const std::int32_t cut = LastPageAtSpacing(spacing, gap);
        cut > 0 && SystemsHoldingMusic(cut) == 1 && SystemsHoldingMusic(cut - 1) > 2) {
      ++company;
      EXPECT_EQ(cut, got);
    }
    RowSpacing = static_cast<std::int32_t>(spacing);
    if ((voices > 1 || lone) && atLeast < atFull) {
      ++pressed;
      EXPECT_EQ(got, atLeast);
      EXPECT_GE(RowSpacing, RoundHalfEven(least));
      EXPECT_LT(RowSpacing, RoundHalfEven(full));
      if (voices > 1 && systems >= 2) {
        // Two systems stand at least as far apart as two rows of one.
        Settings[si::FirstShownRow] = 0;
        const std::int32_t between = SlotToY(23, voices) - SlotToY(23, voices - 1);
        const std::int32_t within = SlotToY(23, voices + 1) - SlotToY(23, voices);
        EXPECT_GE(between, within);
        if (between > within + RowSpacingBase / 12) ++apart;
      }
      // No more than the pages saved need: a little wider, its systems no
      // further apart, takes a page more.
      EXPECT_GT(LastPageAtSpacing(spacing * 1.02, std::min(gap, (full - spacing * 1.02) / 2)), got);
    } else {
      ++kept;
      EXPECT_EQ(got, atFull);
      EXPECT_EQ(RowSpacing, RoundHalfEven(full));
    }
  }
  SetSystemGap(0);
  EXPECT_GT(pressed, 5);
  EXPECT_GT(kept, 5);
  EXPECT_GT(company, 2);
  EXPECT_GT(apart, 5);
}

// The print job and the preview take the filled pages: five systems of two
// rows, four of which fill a page at the printed spacing, print on one page,
// and the screen's spacing is back after the job.
TEST_F(PrintJobTest, APrintedLastSystemJoinsThePagesBefore) {
  BuildSystems(5, 2);
  Settings[si::RowsPerPage] = 8;
  const std::int32_t rowSpacing = RowSpacing;
  Settings[si::FirstShownRow] = 4;
  PrintedJob job;
  EXPECT_EQ(PrintOfferingEveryPage(job, printer_), 0);
  ASSERT_EQ(job.modeAtEnd.size(), 1u) << "one document";
  EXPECT_EQ(job.documents[0].size(), 1u);
  ExpectScreenStateBack(rowSpacing);
}

// A spacing the user set is printed as set, never pressed to save a page,
// on generated scores of 1 to 4 rows a system and 2 to 30 systems: a
// spacing widened in the layout window, or twelve or sixteen rows a page
// chosen; the job takes the pages the rows take at that spacing, and no
// page starts within a system. A spacing narrowed there never prints wider
// than the program's own would on the same score.
TEST_F(PrintJobTest, ASpacingTheUserSetIsPrintedAsSet) {
  std::mt19937 random(87);
  for (int trial = 0; trial < 60; ++trial) {
    const int voices = std::uniform_int_distribution<int>(1, 4)(random);
    const int systems = std::uniform_int_distribution<int>(2, 30)(random);
    const int rowsPerPage = std::array{8, 12, 16}[std::uniform_int_distribution<std::size_t>(0, 2)(random)];
    int adjust = std::uniform_int_distribution<int>(-300, 1000)(random);
    if (rowsPerPage == kDefaultRowsPerPage && adjust == 0) adjust = 1;
    SCOPED_TRACE(std::to_string(systems) + " systems of " + std::to_string(voices) + " rows, " +
                 std::to_string(rowsPerPage) + " rows a page, spacing changed by " + std::to_string(adjust));
    BuildSystems(systems, voices);
    ClearRowRoom(Settings.Int(si::LastRow));
    Settings[si::RowsPerPage] = static_cast<float>(rowsPerPage);
    Settings[si::LineSpacingAdjust] = static_cast<float>(adjust);
    SetPaperSizeGlobals();
    const double set = Settings[si::LineSpacingAdjust] + RowSpacingBase + PrintOffsetY;
    const std::int32_t atSetSpacing = LastPageAtSpacing(set);
    if (adjust < 0 && rowsPerPage == kDefaultRowsPerPage) {
      // Narrowed in the layout window: pressed as the program's own spacing
      // is on the same pages, never wider than that nor than set, never on
      // more pages.
      Settings[si::LineSpacingAdjust] = 0;
      BreakPagesFillingThem();
      const std::int32_t own = RowSpacing, ownLast = LastPageHoldingMusic();
      Settings[si::LineSpacingAdjust] = static_cast<float>(adjust);
      BreakPagesFillingThem();
      EXPECT_LE(RowSpacing, own);
      EXPECT_LE(RowSpacing, RoundHalfEven(set));
      EXPECT_LE(LastPageHoldingMusic(), ownLast);
      continue;
    }
    BreakPagesFillingThem();
    EXPECT_EQ(RowSpacing, RoundHalfEven(set));
    EXPECT_EQ(SystemGap(), 0);
    if (const std::int32_t last = LastPageHoldingMusic(); last > 0 && SystemsHoldingMusic(last) == 1)
      EXPECT_LE(SystemsHoldingMusic(last - 1), 2) << "a last system alone where the page before could give it company";
    else
      EXPECT_EQ(last, atSetSpacing);
    for (const PrintedPage& page : PageTable) EXPECT_EQ(page.firstRow % voices, 0) << "a page begins inside a system";
  }
  Settings[si::LineSpacingAdjust] = 0;
  Settings[si::RowsPerPage] = static_cast<float>(kDefaultRowsPerPage);
}

// Three rows a system, thirteen systems, the spacing widened in the layout
// window to 1945 twips: every page is drawn with the rows 1945 twips apart
// (they were drawn 1001 apart, on four pages), on more pages than pressed
// rows took, and the screen's spacing is back after the job.
TEST_F(PrintJobTest, AWidenedSpacingIsPrintedAsSet) {
  BuildSystems(13, 3);
  ClearRowRoom(Settings.Int(si::LastRow));
  Settings[si::RowsPerPage] = 8;
  Settings[si::LineSpacingAdjust] = static_cast<float>(1945 - RowSpacingBase - PrintOffsetY);
  RowSpacing = RoundHalfEven(Settings[si::LineSpacingAdjust] + RowSpacingBase);
  ApplyDefaultLineHeights();
  const std::int32_t rowSpacing = RowSpacing;
  Settings[si::FirstShownRow] = 4;
  std::vector<std::int32_t> drawnSpacings;
  PrintedJob job;
  PrintTarget = &printer_;
  PrintKind = 1;
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return true; };
  RecordPrinting(job, printer_);
  const auto recordPage = PrintHooks.NewPage;
  PrintHooks.NewPage = [&] {
    drawnSpacings.push_back(RowSpacing);
    recordPage();
  };
  ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
  ASSERT_FALSE(job.documents.empty());
  EXPECT_GT(job.documents[0].size(), 4u);
  EXPECT_FALSE(drawnSpacings.empty());
  for (const std::int32_t spacing : drawnSpacings) EXPECT_EQ(spacing, 1945);
  ExpectScreenStateBack(rowSpacing);
  Settings[si::LineSpacingAdjust] = 0;
}


// A choir of `voices` rows a system, the lowest `staves` of them on staves
// (a bass clef's for the last), four bars of quarters a system and, with
// `verses`, a verse under every row but the last; free rows after it.
void BuildChoir(int systems, int voices, int staves, bool verses) {
  test::NewNumberedScore();
  Settings[si::VoiceCount] = static_cast<float>(voices);
  for (int v = 0; v < voices; ++v) VoiceNotation[static_cast<std::size_t>(v)] = v >= voices - staves ? 5 : 1;
  const int rows = systems * voices;
  if (ScoreGrid.RowHi() < rows + 16) ScoreGrid.ResizeRows(rows + 16);
  Settings[si::LastRow] = static_cast<float>(rows + voices - 1);
  for (int row = 0; row < rows; ++row) {
    const bool staff = IsStaffLine(row) != 0;
    if (staff) test::SetRowHead(row, row % voices == voices - 1 ? 1 : 0, 0);
    for (int bar = 0; bar < 4; ++bar) {
      const int start = FirstNoteColumn + 13 * bar;
      for (int c = start; c < start + 12; c += 3) {
        if (staff)
          test::PutStaffChord(c, row, {{22 + (c + row) % 9, 12}});
        else
          test::PutNote(c, row, {static_cast<std::uint8_t>((c + row) % 7 + 1), 12});
      }
      test::PutBar(start + 12, row);
    }
    if (verses && row % voices != voices - 1) {
      LyricsOfRow(row) = "一二三四五六七八九十一二三四五六";
      DistributeLyrics(row);
    }
  }
}

// A page takes every system whose ink ends above its foot: a choir of five
// rows a system, staves or numbered rows, a verse under each voice, prints
// two systems a page, where measuring each row down to its lowest slot
// (most of a row below its ink) left a staff choir's system a page of its
// own (four staves without verses, their staves set closer, three); and on
// every page the ink of the rows keeps clear of the page number under them.
TEST_F(PrintJobTest, PagesTakeTheSystemsWhoseInkFits) {
  struct Case {
    const char* name;
    int systems, voices, staves;
    bool verses;
    std::int32_t pages;
  };
  const Case cases[] = {
      {"five staves with verses", 4, 5, 5, true, 2},
      {"four staves and a numbered row", 4, 5, 4, true, 2},
      {"two numbered rows over three staves", 3, 5, 3, true, 2},
      {"five numbered rows with verses", 4, 5, 0, true, 2},
      {"four staves without verses", 6, 4, 4, false, 2},
      {"two staves", 9, 2, 2, true, 2},
  };
  QtSurface picture(794, 1123);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildChoir(c.systems, c.voices, c.staves, c.verses);
    Settings[si::RowsPerPage] = 8;
    PrintTarget = &picture;
    PrintKind = 4;
    for (std::int32_t page = 0;; ++page) {
      Settings[si::PreviewPage] = static_cast<float>(page);
      picture.SetAutoRedraw(true);
      picture.Cls();
      ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
      if (Settings.Int(si::PreviewPage) != page) {
        EXPECT_EQ(page, c.pages) << "pages";
        break;
      }
      if (page >= c.pages) {
        ADD_FAILURE() << "more than " << c.pages << " pages";
        break;
      }
      EXPECT_EQ(PageTable[static_cast<std::size_t>(page)].firstRow % c.voices, 0) << "page " << page;
      // The page number's line begins here; a blank of four pixels at least
      // stands between it and the lowest ink of the rows.
      const int footer = test::PagePixel(WorkPageHeight - WorkFooterBand - 200);
      const QImage image = picture.RetainedImage().convertToFormat(QImage::Format_Grayscale8);
      int lowest = 0;
      for (int y = 0; y < footer; ++y)
        for (int x = 0; x < image.width(); ++x)
          if (image.constScanLine(y)[x] < 128) lowest = y;
      EXPECT_LT(lowest, footer - 4) << "page " << page << ": the rows' ink reaches the page number";
    }
  }
  PrintTarget = nullptr;
}

// What a page draws, call by call: the operation, its arguments, its text
// (a text without characters draws nothing).
std::vector<std::string> DrawnCalls(const RecordingSurface& surface) {
  std::vector<std::string> calls;
  for (const SurfaceCall& call : surface.Calls()) {
    if (call.op == "Print" && call.text.empty()) continue;
    std::string drawn = call.op + " " + call.text;
    for (const double a : call.args) drawn += " " + std::to_string(RoundHalfEven(a));
    calls.push_back(drawn);
  }
  return calls;
}

// "过滤空小节线" leaves a row out of print only together with its system:
// a voice left unwritten through a system where the others have notes
// prints its staff, its clef or start line and the system's line as the
// window shows them, the page as it prints with the option off; on scores
// of one to five rows a system, numbered rows and staves mixed, the voice
// in the first, a middle or the last system. A system where no voice has
// a note still prints without them.
TEST_F(PrintJobTest, AnUnwrittenVoiceKeepsItsStaffWhereItsSystemHoldsMusic) {
  struct Case {
    const char* name;
    int voices, staves, emptyVoice, emptySystem;
    bool systemLeftOut;  // no voice of the system has a note
  };
  const Case cases[] = {
      {"a staff under a numbered row, first system", 2, 1, 1, 0, false},
      {"the lower of two staves under a numbered row, middle system", 3, 2, 2, 1, false},
      {"the top staff of four, last system", 4, 4, 0, 2, false},
      {"the upper staff of a piano under three numbered rows", 5, 2, 3, 0, false},
      {"the bass staff of five staves, middle system", 5, 5, 4, 1, false},
      {"a numbered row over a staff, last system", 3, 1, 0, 2, false},
      {"a single staff", 1, 1, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto printed = [&](float printEmptyBars) {
      BuildChoir(3, c.voices, c.staves, false);
      Settings[si::LastRow] = static_cast<float>(3 * c.voices - 1);
      const int row = c.emptySystem * c.voices + c.emptyVoice;
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
          if (ScoreGrid.Get(column, slot, row).SymbolCode == 0) continue;
          ScoreGrid.At(column, slot, row) = ScoreCell{};
          ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode -= 1;
        }
      Settings[si::LayoutOptions + 10] = printEmptyBars;
      PrintTarget = &target_;
      PrintKind = 4;
      std::vector<std::string> pages;
      for (std::int32_t page = 0; page < 3; ++page) {
        target_.ClearCalls();
        Settings[si::PreviewPage] = static_cast<float>(page);
        EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
        if (Settings.Int(si::PreviewPage) != page) break;
        const std::vector<std::string> calls = DrawnCalls(target_);
        pages.insert(pages.end(), calls.begin(), calls.end());
      }
      return pages;
    };
    const std::vector<std::string> filtered = printed(0);
    const std::vector<std::string> everything = printed(1);
    Settings[si::LayoutOptions + 10] = 0;
    if (c.systemLeftOut) {
      EXPECT_LT(filtered.size(), everything.size());
    } else {
      EXPECT_EQ(filtered, everything);
    }
  }
}

// On paper a staff row's five lines end at the last bar line printed: where
// the row's last bar is empty in every voice, "过滤空小节线" leaves its line
// out, and the lines end at the bar line before it, not past it.
TEST_F(PrintJobTest, AStaffRowsLinesEndAtItsLastPrintedBarLine) {
  for (const std::int16_t code : {kCodeBarLine, kCodeRepeatEnd, kCodeDoubleBar}) {
    SCOPED_TRACE(code);
    BuildChoir(3, 2, 2, false);
    for (int row = 0; row < 6; ++row) {
      ScoreGrid.At(FirstNoteColumn + 51, kSlotBarLine, row).SymbolCode = code;
      test::PutBar(ColumnCount - 1, row);
    }
    QtSurface picture(794, 1123);
    PrintTarget = &picture;
    PrintKind = 4;
    Settings[si::PreviewPage] = 0;
    picture.SetAutoRedraw(true);
    picture.Cls();
    ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
    const QImage image = picture.RetainedImage().convertToFormat(QImage::Format_Grayscale8);
    const auto rightmost = [&image](int y) {
      int right = -1;
      for (int x = 0; x < image.width(); ++x)
        if (image.constScanLine(y)[x] < 128) right = x;
      return right;
    };
    // The page is laid out again as it was drawn: a staff line (slot 21) of
    // the first system's rows and the space under it, where only bar lines
    // stand at the row's end.
    Settings[si::FirstShownRow] = 0;
    PrintPageIndex = 0;
    PrintPageDrawn = 0;
    const PrintModeScope laidOut(1, &picture);
    for (const int row : {0, 1}) {
      SCOPED_TRACE(row);
      const int barEnd = rightmost(test::PagePixel(SlotToY(22, row)));
      EXPECT_LT(barEnd, test::PagePixel(ColumnToX(ColumnCount - 1, row)) - 4) << "the empty last bar is left out";
      EXPECT_NEAR(rightmost(test::PagePixel(SlotToY(21, row))), barEnd, 1);
    }
  }
  PrintTarget = nullptr;
}

// The bars of each system of the score up to its last bar line, read off
// the system's first row.
std::vector<int> BarsOfSystems() {
  const int voices = VoicesPerSystem();
  std::vector<int> systems;
  for (int first = 0; first <= Settings.Int(si::LastRow); first += voices) {
    int bars = 0;
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, first).SymbolCode)) ++bars;
    if (bars > 0) systems.push_back(bars);
  }
  return systems;
}

// Imported pieces of one to four rows a system, printed upright and on a
// sheet turned in the printer dialog: a bar stands alone on its row only
// where its row's neighbours cannot share theirs (the violin's runs over a
// cello keep one such bar; the piano piece's close put its last bar alone
// beside a row of two, the waltz's last bar stood alone, the 3/8 tune's,
// the 6/8 song's, the chorale's); a page is added only where the pages
// before cannot take what it holds, their rows pressed (the waltz took two
// pages, the one-track piano piece two, the quartet of 19 bars four, the
// fugue seven of two systems of four rows, the air and the tied air two,
// the invention and the song three; where a quarter takes two columns and
// an eighth one, fewer; the fugue's six turned pages five, where rows of
// numbered notes stand closer than staves); no upright page holds fewer systems
// than the page after it (the hymn's first page, under its title, held two
// and its second three; a turned sheet's pages, unpressed, hold what fits
// each); and a last page holds a single system only where the page
// before has no more than two to give it.
TEST(ImportedPages, NoLastBarAloneAndPagesFilledBeforeOneIsAdded) {
  const struct {
    const char* piece;
    int upright, turned;
    int alone = 0;  // rows of one bar
  } cases[] = {
      {"waltz_pickup", 1, 1},    {"rests_three_eight", 1, 1}, {"pickup_six_eight", 1, 1}, {"chorale_voices", 1, 1},
      {"piano_one_track", 1, 1}, {"string_quartet_19", 2, 3}, {"chromatic_air", 1, 1},    {"fugue", 4, 5},
      {"invention", 2, 3},       {"song_voice_piano", 1, 2},  {"hymn_four_parts", 1, 2},  {"piano_close", 1, 1},
      {"tie_chains", 1, 1},      {"staccato_runs", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    std::string error;
    ASSERT_TRUE(test::NumberedPageSession().Load(
        std::string(LOR_SOURCE_DIR) + "/tests/midi/fixtures/pieces/" + c.piece + ".mid", error))
        << error;
    test::NumberedPageSession().SetZoom(100, 4);
    const std::vector<int> bars = BarsOfSystems();
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(std::count(bars.begin(), bars.end(), 1), c.alone) << "rows of one bar";
    if (bars.size() > 1) {
      EXPECT_GT(bars.back(), 1) << "a lone last bar";
    }
    for (const bool turned : {false, true}) {
      SCOPED_TRACE(turned ? "turned" : "upright");
      const int pages = test::PrintedPages(turned);
      EXPECT_EQ(pages, turned ? c.turned : c.upright);
      if (pages > 1 && SystemsHoldingMusic(pages - 1) == 1) {
        EXPECT_LE(SystemsHoldingMusic(pages - 2), 2) << "a last system alone on its page";
      }
      for (int page = 0; !turned && page + 1 < pages; ++page)
        EXPECT_GE(SystemsHoldingMusic(page), SystemsHoldingMusic(page + 1)) << "page " << page + 1 << " holds fewer";
    }
  }
}

// The least blank between two neighbouring digits of the imported rows of
// the piece, shown page by page, in parts of a digit's width; and how many
// pairs of neighbours there were.
struct DigitBlanks {
  double least = 1e9;
  int pairs = 0;
};
DigitBlanks LeastDigitBlank() {
  DigitBlanks blanks;
  const int rows = Settings.Int(si::LastRow) + 1;
  for (int page = 0; page * 4 < rows; ++page) {
    test::NumberedPageSession().DrawPage(page);
    const DigitInkSpan ink = DigitInkAround(CurrentSurface());
    const double width = ink.right - ink.left;
    for (int row = page * 4; row < std::min(rows, page * 4 + 4); ++row) {
      int before = -1;
      for (int column = FirstNoteColumn; column < ColumnCount; ++column) {
        if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) before = -1;
        if (ScoreGrid.Get(column, 23, row).SymbolCode != kCodeNumberedNote) continue;
        if (before >= 0) {
          ++blanks.pairs;
          blanks.least = std::min(blanks.least, (ColumnToX(column, row) - ColumnToX(before, row) - width) / width);
        }
        before = column;
      }
    }
  }
  return blanks;
}

// A melody of `bars` bars of `numerator`/4 or /8 in C major (no signs), each
// bar sixteenths, some a note followed by sixteenth rests, and eighths.
std::string SixteenthsMelody(std::mt19937& random, int bars, int numerator, int power) {
  test::TrackEvents track;
  track.TimeSignature(0, numerator, power).Tempo(0, 600000);
  const int sixteenths = numerator * 16 / (1 << power);
  std::uint32_t rest = 0;
  for (int bar = 0; bar < bars; ++bar)
    for (int k = 0; k < sixteenths;) {
      const int key = 60 + std::vector<int>{0, 2, 4, 5, 7, 9, 11, 12}[std::uniform_int_distribution<std::size_t>(0, 7)(random)];
      const int kind = std::uniform_int_distribution<int>(0, 5)(random);
      if (kind == 0 && k + 3 <= sixteenths) {  // a sixteenth and two sixteenth rests
        track.Note(rest, 0, key, 24);
        rest = 48;
        k += 3;
      } else if (kind == 1 && k % 2 == 0 && k + 2 <= sixteenths) {
        track.Note(rest, 0, key, 48);
        rest = 0;
        k += 2;
      } else {
        track.Note(rest, 0, key, 24);
        rest = 0;
        ++k;
      }
    }
  track.End(rest);
  return test::Header(0, 1, 96) + track.Chunk();
}

// A piece of `bars` bars of `numerator`/4 in C major: over a bass of half
// notes and quarters, an upper part whose beats are four sixteenths, eight
// thirty-seconds, a sixteenth and its rests, or sixteenths with sharps and
// flats; or, `runsBelow`, such runs two octaves down in place of the bass.
std::string RunsOverABass(std::mt19937& random, int bars, int numerator, bool runsBelow = false) {
  test::TrackEvents conductor, upper, lower;
  conductor.TimeSignature(0, numerator, 2).Tempo(0, 600000).End();
  const auto pick = [&random](std::initializer_list<int> keys) {
    return *(keys.begin() + std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random));
  };
  const auto runs = [&](test::TrackEvents& track, int channel, int shift) {
    std::uint32_t rest = 0;
    for (int beat = 0; beat < bars * numerator; ++beat) {
      switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
          for (int k = 0; k < 4; ++k, rest = 0) track.Note(rest, channel, shift + pick({72, 74, 76, 77, 79, 81}), 24);
          break;
        case 1:
          for (int k = 0; k < 8; ++k, rest = 0) track.Note(rest, channel, shift + pick({72, 74, 76, 77, 79, 81, 83}), 12);
          break;
        case 2:
          track.Note(rest, channel, shift + pick({72, 76, 79}), 24);
          rest = 72;
          break;
        default:
          for (int k = 0; k < 4; ++k, rest = 0) track.Note(rest, channel, shift + pick({73, 75, 78, 80, 82, 74, 77}), 24);
      }
    }
    track.End(rest);
  };
  runs(upper, 0, 0);
  if (runsBelow) {
    runs(lower, 1, -24);
  } else {
    for (int bar = 0; bar < bars; ++bar)
      for (int beat = 0; beat < numerator;) {
        const int beats = beat + 2 <= numerator && std::uniform_int_distribution<int>(0, 1)(random) == 0 ? 2 : 1;
        lower.Note(0, 1, pick({48, 50, 53, 55, 57}), static_cast<std::uint32_t>(96 * beats));
        beat += beats;
      }
    lower.End();
  }
  return test::Header(1, 3, 96) + conductor.Chunk() + upper.Chunk() + lower.Chunk();
}

// Imported rows of sixteenths keep a clear blank between neighbouring
// digits (a fifth of a digit at least, where a hair joined them), so that
// "1 0 0" does not read as a number, and a row takes the bars whose
// digits keep it: the twelve-bar quartet crammed six bars of 2/4 a row,
// its sixteenths touching. Generated melodies of sixteenths, sixteenth
// rests and eighths in 2/4, 3/4, 4/4, 3/8 and 6/8 of 3 to 30 bars too;
// and pieces of several parts, where a row of digits stands over a long
// note's room in another (its digits were drawn closer where that room
// lay), with thirty-seconds and signs: the fugue, the violin's runs over a
// cello, the close of a piano piece, the invention, and generated runs of
// sixteenths and thirty-seconds with sharps and flats over a bass, and
// over such runs in the second row (the first row's room alone was
// counted).
TEST(ImportedPages, TheDigitsOfSixteenthsKeepTheirBlank) {
  const test::TempFolder folder("lor_sixteenth_blanks");
  const std::string fixtures = std::string(LOR_SOURCE_DIR) + "/tests/midi/fixtures/";
  std::vector<std::pair<std::string, int>> pieces = {
      {fixtures + "pieces/quartet_twelve_sixteenths.mid", 5}, {fixtures + "sixteenths.mid", 4},
      {fixtures + "pieces/fugue.mid", 99},                    {fixtures + "pieces/staccato_runs.mid", 99},
      {fixtures + "pieces/piano_close.mid", 99},              {fixtures + "pieces/invention.mid", 99}};
  std::mt19937 random(16);
  const std::pair<int, int> metres[] = {{2, 2}, {3, 2}, {4, 2}, {3, 3}, {6, 3}};
  for (int k = 0; k < 15; ++k) {
    const auto [numerator, power] = metres[static_cast<std::size_t>(k) % std::size(metres)];
    const fs::path file = folder / ("melody" + std::to_string(k) + ".mid");
    std::ofstream(file, std::ios::binary) << SixteenthsMelody(random, std::uniform_int_distribution<int>(3, 30)(random), numerator, power);
    pieces.emplace_back(file.string(), 99);
  }
  for (int k = 0; k < 24; ++k) {
    const fs::path file = folder / ("runs" + std::to_string(k) + ".mid");
    std::ofstream(file, std::ios::binary) << RunsOverABass(random, std::uniform_int_distribution<int>(2, 16)(random), 2 + k % 3, k >= 12);
    pieces.emplace_back(file.string(), 99);
  }
  for (const auto& [piece, mostBars] : pieces) {
    SCOPED_TRACE(piece);
    std::string error;
    ASSERT_TRUE(test::NumberedPageSession().Load(piece, error)) << error;
    test::NumberedPageSession().SetZoom(100, 4);
    for (const int bars : BarsOfSystems()) EXPECT_LE(bars, mostBars);
    const DigitBlanks blanks = LeastDigitBlank();
    EXPECT_GT(blanks.pairs, 10);
    EXPECT_GE(blanks.least, 0.2);
  }
}

// Four parts of `bars` bars of 12/8, 9/8 or 3/2 (`numerator`/2^`power`),
// each beat eighths or a quarter and an eighth (a half, or two quarters, in
// 3/2), the inner parts in A and F major over C: sharps and flats here and
// there.
std::string FourPartsOfLongBars(std::mt19937& random, int bars, int numerator, int power) {
  test::TrackEvents conductor;
  conductor.TimeSignature(0, numerator, power).Tempo(0, 600000).End();
  std::string tracks = conductor.Chunk();
  const bool halves = power == 1;
  const int beats = halves ? numerator : numerator / 3;
  const int lowest[] = {72, 64, 57, 45};
  for (int part = 0; part < 4; ++part) {
    test::TrackEvents track;
    for (int beat = 0; beat < bars * beats; ++beat) {
      const bool even = std::uniform_int_distribution<int>(0, 1)(random) == 0;
      const std::vector<std::uint32_t> lengths =
          halves ? (even ? std::vector<std::uint32_t>{192} : std::vector<std::uint32_t>{96, 96})
                 : (even ? std::vector<std::uint32_t>{48, 48, 48} : std::vector<std::uint32_t>{96, 48});
      for (const std::uint32_t length : lengths) {
        const int step = std::vector<int>{0, 2, 4, 5, 7, 9}[std::uniform_int_distribution<std::size_t>(0, 5)(random)];
        track.Note(0, part, lowest[part] + step + (part == 1 || part == 2 ? 1 : 0), length);
      }
    }
    track.End();
    tracks += track.Chunk();
  }
  return test::Header(1, 5, 96) + tracks;
}

// Four parts of ten bars of 12/8, 9/8 or 3/2, their signs needing a column
// or two of room: no bar stands alone on its line where the room before its
// signs can take the row's spare columns, and the piece prints on two pages
// (a bar a line took three). Seeded pieces.
TEST(ImportedPages, FourPartsOfLongBarsShareTheirLines) {
  const test::TempFolder folder("lor_long_bars");
  std::mt19937 random(128);
  const struct {
    int numerator, power;
  } metres[] = {{12, 3}, {9, 3}, {3, 1}};
  for (int k = 0; k < 9; ++k) {
    const auto& metre = metres[static_cast<std::size_t>(k) % std::size(metres)];
    const fs::path file = folder / ("parts" + std::to_string(k) + ".mid");
    std::ofstream(file, std::ios::binary) << FourPartsOfLongBars(random, 10, metre.numerator, metre.power);
    SCOPED_TRACE(std::to_string(metre.numerator) + "/" + std::to_string(1 << metre.power) + ", piece " + std::to_string(k));
    std::string error;
    ASSERT_TRUE(test::NumberedPageSession().Load(file.string(), error)) << error;
    test::NumberedPageSession().SetZoom(100, 4);
    ASSERT_EQ(VoicesPerSystem(), 4);
    const std::vector<int> bars = BarsOfSystems();
    EXPECT_EQ(std::count(bars.begin(), bars.end(), 1), 0) << "lines of one bar";
    EXPECT_LE(test::PrintedPages(false), 2);
  }
}

}  // namespace
}  // namespace lor
