// Printed braces of Lorstaff's system starts: the size and heights chosen
// by paper and rows per page, and on previewed pages of both papers at 8,
// 12 and 16 rows a page, each brace beside its own staves.
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/GridGrowth.h"
#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/RowInfo.h"
#include "dialogs/layout/LayoutSlots.h"
#include "lorstaff/marks/BarDrawing.h"
#include "lorstaff/render/OutputDevice.h"
#include "lorstaff/render/PrintJob.h"
#include "marks/BarGroupSpans.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

constexpr char kUpper = 115, kLower = 116;

// A grand staff in every system: each row a staff of brace type 3.
void BuildGrandStaff(int lastRow) {
  GrowScoreToRow(static_cast<float>(lastRow));
  Settings[si::VoiceCount] = 2;
  Settings[si::LastRow] = static_cast<float>(lastRow);
  for (int row = 0; row <= lastRow; ++row) {
    RowInfo[row].UseGroupStyle = 1;
    RowInfo[row].GroupStyle = 3;
  }
}

// Pages of `rows` rows each, from row 0.
void PagesOf(int rows) {
  PageTable.clear();
  for (int first = 0; first <= Settings.Int(si::LastRow); first += rows)
    PageTable.push_back(PrintedPage{first, first + rows, rows});
}

class PrintedBracePlaces : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    BuildGrandStaff(5);
    lorstaff::MainCanvas = &screen_;
    PrintPageHeight = 16845;
    PagesOf(3);
  }
  void TearDown() override {
    lorstaff::MainCanvas = nullptr;
    FontScale = 1.0f;
    StaffScoreTest::TearDown();
  }

  struct Half {
    char code;
    int row;
    double x, y, yFromMiddle, points;
  };
  // The system starts of one page drawn as the redraw draws them while
  // printing; the brace halves of the print target, and of the screen.
  void DrawPage(int page, RecordingSurface& target) {
    target.ClearCalls();
    screen_.ClearCalls();
    PrintKind = target.IsPrinterDC() ? 1 : 4;
    PrintModeScope printing(1, &target);
    PrintPageIndex = page;
    Settings[si::FirstShownRow] = static_cast<float>(PageTable[page].firstRow);
    RebuildVisibleRowMap();
    JoinedBarGroupState = SeparateBarGroupState = BarGroupState{};
    ClearRepeatTables();
    printed_.clear();
    for (int row = PageTable[page].firstRow; row < PageTable[page].lastRow; ++row) {
      const std::size_t before = target.CallsOf("Print").size();
      std::int32_t x = 0, y = 0;
      const std::int32_t q = DisplayRowOfGridRow(row);
      lorstaff::DrawBarCell(0, FirstColumn - 1, 45, x, FirstColumn - 1, y, row, q, 252, 0);
      const auto calls = target.CallsOf("Print");
      for (std::size_t i = before; i < calls.size(); ++i)
        printed_.push_back({calls[i].text[0], row, calls[i].args[0] - ColumnToX(FirstColumn, row), calls[i].args[1],
                            calls[i].args[1] - SlotToY(23, q), calls[i].fontSize});
    }
  }

  RecordingSurface screen_{1200, 1600};
  RecordingSurface print_{1200, 1600};
  std::vector<Half> printed_;
};

// Page 0 holds system 0 and the upper staff of system 1, page 1 the lower
// staff of system 1 and system 2: every way a page meets a brace.
TEST_F(PrintedBracePlaces, SizeAndHeightsFollowPaperAndRowsPerPage) {
  struct Case {
    int paper, rowsPerPage;
    double points;  // 0: sized to the span
    std::optional<double> bothUpper, bothLower;
    double lastUpper, firstLower;
  };
  const Case cases[] = {
      {0, 8, 0, {}, {}, -385, -980},
      {0, 12, 18, -1400, -680, -345, -680},
      {0, 16, 15, -1130, -525, -345, -525},
      {1, 8, 22, -1742, -870, -380, -870},
      {1, 12, 17, -1305, -615, -345, -615},
      // Sixteen rows on 16K take the sixteen-row brace; other counts, as
      // a score file may hold, the default one.
      {1, 16, 15, -1130, -525, -345, -525},
      {0, 10, 0, {}, {}, -385, -980},
  };
  FontScale = 1.25f;
  for (const Case& c : cases) {
    SCOPED_TRACE("paper " + std::to_string(c.paper) + ", " + std::to_string(c.rowsPerPage) + " rows a page");
    SetPaperKind(c.paper);
    Settings[si::RowsPerPage] = static_cast<float>(c.rowsPerPage);
    DrawPage(0, print_);
    std::vector<Half> halves = printed_;
    const auto screenHalves = screen_.CallsOf("Print");
    DrawPage(1, print_);
    halves.insert(halves.end(), printed_.begin(), printed_.end());
    ASSERT_EQ(halves.size(), 6u);
    const std::vector<std::pair<char, int>> expected{{kUpper, 1}, {kLower, 1}, {kUpper, 2},
                                                     {kLower, 3}, {kUpper, 5}, {kLower, 5}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(halves[i].code, expected[i].first) << i;
      EXPECT_EQ(halves[i].row, expected[i].second) << i;
      EXPECT_EQ(halves[i].x, -155) << i;
    }
    if (c.points == 0) {
      // The screen's figure: the halves of a whole brace where the screen
      // puts them, a lone lower half at 24 points.
      ASSERT_GE(screenHalves.size(), 2u);
      EXPECT_EQ(halves[0].y, screenHalves[0].args[1]);
      EXPECT_EQ(halves[1].y, screenHalves[1].args[1]);
      EXPECT_EQ(halves[0].points, screenHalves[0].fontSize);
      EXPECT_EQ(halves[3].points, 24);
    } else {
      for (const Half& h : halves) EXPECT_FLOAT_EQ(h.points, c.points * 1.25) << h.row;
      EXPECT_EQ(halves[0].yFromMiddle, *c.bothUpper);
      EXPECT_EQ(halves[1].yFromMiddle, *c.bothLower);
    }
    EXPECT_EQ(halves[2].yFromMiddle, c.lastUpper);
    EXPECT_EQ(halves[3].yFromMiddle, c.firstLower);
  }
}

// The bracket's line is drawn a third of its hook wide: in twips / 15 on a
// picture, in the printer's own pixels on paper.
TEST_F(PrintedBracePlaces, PrintedBracketLineIsAThirdOfItsHookWide) {
  for (int row = 0; row <= 5; ++row) RowInfo[row].GroupStyle = 1;
  RecordingSurface printer(4000, 6000, 2.4, true);
  // Half an em of 18 points a character: hooks 180 twips wide.
  for (RecordingSurface* target : {&print_, &printer}) {
    DrawPage(0, *target);
    std::vector<int> widths;
    for (const SurfaceCall& line : target->CallsOf("Line")) widths.push_back(line.width);
    const int bracket = target == &printer ? RoundHalfEven(0.35 * 180 / 2.4) : RoundHalfEven(0.35 * 180 / 15);
    const int thin = target == &printer ? 6 : 1;  // 3 x 600 dpi / 300 on paper
    EXPECT_EQ(widths, (std::vector<int>{bracket, thin, bracket, thin})) << (target == &printer ? "printer" : "picture");
  }
}

struct PrintCase {
  int paper, rowsPerPage;
  std::int32_t rowSpacingChange;  // the layout window's change for that many rows
  int rowsOnPage;                 // as many as the paper holds
};

void PrintTo(const PrintCase& c, std::ostream* os) {
  *os << (c.paper == 0 ? "A4" : "16K") << " " << c.rowsPerPage << " rows";
}

// A displayed row's staff: its top and bottom lines and where its lines
// begin, in twips.
struct StaffPlace {
  int row;
  double top, bottom, start;
};

// Rows of the band left of a staff start that hold ink, in runs that no
// more than two blank pixel rows part (a brace's thin middle): each a
// brace or a half, top and bottom in twips.
struct InkRun {
  double top, bottom;
};

std::vector<InkRun> InkRunsLeftOf(const QImage& page, double start) {
  const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
  const int right = static_cast<int>(start / 15) - 1;
  const int left = std::max(0, right - 40);
  std::vector<InkRun> runs;
  int lastInk = -10;
  for (int y = 0; y < grey.height(); ++y) {
    bool ink = false;
    for (int x = left; x <= right && !ink; ++x) ink = grey.constScanLine(y)[x] < 160;
    if (!ink) continue;
    if (y - lastInk > 3) runs.push_back({15.0 * y, 15.0 * (y + 1)});
    runs.back().bottom = 15.0 * (y + 1);
    lastInk = y;
  }
  return runs;
}

class PrintedBracePages : public StaffScoreTest, public ::testing::WithParamInterface<PrintCase> {
 protected:
  void SetUp() override {
    EnsureApplication();
    MapChineseFaces();
    RegisterMusicFonts(fs::path(LOR_BINARY_DIR) / "fonts");
    StaffScoreTest::SetUp();
    ResetVoiceNotation(2);
    BuildGrandStaff(47);
    for (int row = 0; row <= 47; ++row) {
      ScoreCell& head = ScoreGrid.At(FirstColumn, 5, row);
      PutSymbol(head, 19, FirstColumn, row);
      head.DegreeBit = static_cast<std::uint8_t>(row % 2 == 0 ? 0 : 2);
    }
    lorstaff::MainCanvas = &canvas_;
    const PrintCase& c = GetParam();
    SetPaperKind(c.paper);
    PrintOffsetY = c.rowSpacingChange;
    Settings[si::RowsPerPage] = static_cast<float>(c.rowsPerPage);
    lorstaff::SetPaperSizeGlobals();
  }
  void TearDown() override {
    lorstaff::MainCanvas = nullptr;
    RowSpacing = RowSpacingBase;
    ApplyDefaultLineHeights();
    StaffScoreTest::TearDown();
  }

  // Page `page` of pages of `rows` rows, drawn by the page redraw on a
  // preview picture of the paper with the printed row spacing; the staves
  // as laid out there.
  QImage Preview(int page, int rows, std::vector<StaffPlace>& staves) {
    const bool a4 = GetParam().paper == 0;
    QtSurface picture(a4 ? 794 : 737, a4 ? 1123 : 1021);
    picture.SetAutoRedraw(true);
    picture.Cls();
    RowSpacing = RoundHalfEven(Settings[si::LineSpacingAdjust] + static_cast<double>(RowSpacingBase) + PrintOffsetY);
    ApplyDefaultLineHeights();
    PagesOf(rows);
    PrintPageIndex = page;
    PrintPageDrawn = page == 0 ? 0 : 1;
    Settings[si::FirstShownRow] = static_cast<float>(page * rows);
    PrintKind = 4;
    PrintModeScope printing(1, &picture);
    RedrawPage(0);
    staves.clear();
    for (int row = page * rows; row < (page + 1) * rows; ++row) {
      const std::int32_t q = DisplayRowOfGridRow(row);
      staves.push_back({row, double(SlotToY(19, q)), double(SlotToY(27, q)), ColumnToX(FirstColumn, row)});
    }
    return picture.RetainedImage().copy();
  }

  QtSurface canvas_{800, 600};
};

// Pages of the rows-per-page count hold whole systems; a row fewer breaks
// a system over two pages: the upper half of its brace ends one page and
// the lower half begins the next.
TEST_P(PrintedBracePages, EachBraceStandsBesideItsOwnStaves) {
  constexpr double kSlack = 120;  // twips: the ends of a brace's curls
  const int perPage = GetParam().rowsOnPage;
  for (const int rows : {perPage, perPage - 1})
    for (const int page : {0, 1}) {
      SCOPED_TRACE(std::to_string(rows) + " rows on page " + std::to_string(page));
      std::vector<StaffPlace> staves;
      const QImage image = Preview(page, rows, staves);
      const std::vector<InkRun> runs = InkRunsLeftOf(image, staves.front().start);
      std::size_t next = 0;
      for (std::size_t i = 0; i < staves.size(); ++i) {
        const StaffPlace& s = staves[i];
        const bool upper = s.row % 2 == 0;
        const bool pairOnPage = upper ? i + 1 < staves.size() : i > 0;
        if (upper && pairOnPage) continue;
        ASSERT_LT(next, runs.size()) << "no brace at row " << s.row;
        const InkRun& ink = runs[next++];
        if (pairOnPage) {
          const StaffPlace& above = staves[i - 1];
          EXPECT_GE(ink.top, above.top - kSlack) << s.row;
          EXPECT_LE(ink.bottom, s.bottom + kSlack) << s.row;
          EXPECT_GE(ink.bottom - ink.top, 0.8 * (s.bottom - above.top)) << s.row;
        } else if (upper) {
          // Going on to the next page: from this staff's top line down
          // past its bottom line, short of the page's foot.
          EXPECT_NEAR(ink.top, s.top, kSlack) << s.row;
          EXPECT_GT(ink.bottom, s.bottom) << s.row;
        } else {
          EXPECT_NEAR(ink.bottom, s.bottom, kSlack) << s.row;
          EXPECT_LT(ink.top, s.top) << s.row;
        }
      }
      EXPECT_EQ(next, runs.size()) << "ink left of the staves that is no brace";
    }
}

INSTANTIATE_TEST_SUITE_P(PapersAndRows, PrintedBracePages,
                         ::testing::Values(PrintCase{0, 8, 105, 8}, PrintCase{0, 12, -405, 12},
                                           PrintCase{0, 16, -630, 16}, PrintCase{1, 8, -75, 8},
                                           PrintCase{1, 12, -465, 12}, PrintCase{1, 16, -630, 14}),
                         [](const auto& info) {
                           return std::string(info.param.paper == 0 ? "A4_" : "Paper16K_") +
                                  std::to_string(info.param.rowsPerPage);
                         });

}  // namespace
}  // namespace lor
