#include <algorithm>
#include <string>
#include <vector>

#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "lornum/marks/BarDrawing.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/PageFurniture.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "tests/marks/MarksFixture.h"

namespace lor {

using namespace lornum;
namespace {

// One system of four staves filling the screen page, drawn on a recording
// picture.
class BarDrawingTest : public MarksTest {
 protected:
  void SetUp() override {
    MarksTest::SetUp();
    Settings[si::VoiceCount] = 4;
    Settings[si::LastRow] = 7;
    Settings[si::FirstShownRow] = 0;
    Settings[si::HideControlMarks] = 1;
    ScreenRowCount = 4;
    ShowBarNumbers = 0;
    OptionFlags[0] = 1;
    JoinedBarGroupState = SeparateBarGroupState = BarGroupState{};
    RebuildVisibleRowMap();
    Pic0 = &picture_;
    PrintMode = 0;
    // No digit measured, as at the start: a case before may have drawn
    // with the fonts, which measures it.
    DigitWidth = 0;
    ClearRepeatTables();
  }
  void TearDown() override {
    Pic0 = nullptr;
    for (int v = 0; v <= 16; ++v) Settings[si::VoiceRowDefault + v] = 0;
    MarksTest::TearDown();
  }
  static void Types(std::vector<int> types) {
    for (std::size_t v = 0; v < types.size(); ++v)
      Settings[si::VoiceRowDefault + static_cast<int>(v)] = static_cast<float>(types[v]);
  }
  // Draws the bar cell of the column on every row of the page.
  void DrawColumn(int column, int code) {
    for (int row = 0; row < 4; ++row) {
      ScoreGrid.At(column, 45, row).SymbolCode = static_cast<std::int16_t>(code);
      std::int32_t x = 0, y = 0;
      DrawBarCell(0, column, 45, x, column, y, row, row, code, 0);
    }
  }
  struct Stroke {
    int x, top, bottom;
    bool operator==(const Stroke&) const = default;
  };
  std::vector<Stroke> Strokes() const {
    std::vector<Stroke> out;
    for (const SurfaceCall& c : picture_.CallsOf("LineTo"))
      if (c.args[0] == c.args[2]) out.push_back({int(c.args[0]), int(c.args[1]), int(c.args[3])});
    return out;
  }
  static int Px(double twips) { return RoundHalfEven(twips / 15.0); }
  std::vector<std::string> Printed() const {
    std::vector<std::string> out;
    for (const SurfaceCall& c : picture_.CallsOf("Print")) out.push_back(c.text);
    return out;
  }

  RecordingSurface picture_{1200, 1600};
};

TEST_F(BarDrawingTest, GroupedStavesShareOneStrokeAndTypeZeroStandsAlone) {
  Types({1, 1, 1, 1});
  DrawColumn(10, 4);
  const int x = Px(ColumnToX(10, 0));
  EXPECT_EQ(Strokes(), (std::vector<Stroke>{{x, Px(SlotToY(19, 0)), Px(SlotToY(27, 3))}}));

  picture_.ClearCalls();
  ClearRepeatTables();
  Types({0, 0, 2, 2});
  DrawColumn(12, 4);
  const int x2 = Px(ColumnToX(12, 0));
  EXPECT_EQ(Strokes(), (std::vector<Stroke>{{x2, Px(SlotToY(19, 0)), Px(SlotToY(27, 0))},
                                            {x2, Px(SlotToY(19, 1)), Px(SlotToY(27, 1))},
                                            {x2, Px(SlotToY(19, 2)), Px(SlotToY(27, 3))}}));
}

TEST_F(BarDrawingTest, SeparateBarLinesJoinOnlyForcedRowsAndKeepTheVoiceDefaults) {
  Types({1, 1, 1, 1});
  OptionFlags[0] = 0;
  RowInfo[2].GroupStyle = 2;
  RowInfo[2].UseGroupStyle = 1;
  RowInfo[3].GroupStyle = 2;
  RowInfo[3].UseGroupStyle = 1;
  DrawColumn(10, 4);
  EXPECT_EQ(Strokes().size(), 3u);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(Settings[si::VoiceRowDefault + v], 1);
  RowInfo.Clear();
}

// A double bar is two thin lines; the final bar a thin and a thick one,
// apart, at every zoom.
TEST_F(BarDrawingTest, DoubleBarIsThinThinAndFinalBarThinThick) {
  Types({1, 1, 1, 1});
  const float savedZoom = Zoom;
  for (const float zoom : {1.0f, 2.0f}) {
    Zoom = zoom;
    for (const int code : {248, 251}) {
      picture_.ClearCalls();
      ClearRepeatTables();
      DrawColumn(10, code);
      const auto lines = picture_.CallsOf("LineTo");
      ASSERT_EQ(lines.size(), 2u) << code;
      const SurfaceCall& first = lines[0];
      const SurfaceCall& second = lines[1];
      EXPECT_EQ(first.width, RoundHalfEven(zoom)) << code;
      if (code == 248) {
        EXPECT_EQ(second.width, first.width) << "two thin lines at " << zoom;
      } else {
        EXPECT_GE(second.width, 3 * first.width) << "a thick closing line at " << zoom;
        const double thinRight = first.args[0] + first.width / 2.0;
        const double thickLeft = second.args[0] - second.width / 2.0;
        EXPECT_GE(thickLeft - thinRight, 1.0 * zoom) << "the two lines stand apart at " << zoom;
      }
    }
  }
  Zoom = savedZoom;
}

// A repeat start keeps its dots clear of the digit in the next column, at
// every zoom, with digits about as wide as the font sets them.
TEST_F(BarDrawingTest, RepeatStartDotsStayClearOfTheNextNote) {
  Types({0, 0, 0, 0});
  const float savedZoom = Zoom;
  const std::int32_t savedDigitWidth = DigitWidth;
  for (const float zoom : {1.0f, 2.0f}) {
    Zoom = zoom;
    ApplyZoomToGrid();
    ApplyZoomToPage();
    DigitWidth = RoundHalfEven((ColumnToX(11, 0) - ColumnToX(10, 0)) * 0.7);
    picture_.ClearCalls();
    ClearRepeatTables();
    DrawColumn(10, 241);
    const double digitLeft = ColumnToX(11, 0) - DigitWidth / 2.0;
    const auto circles = picture_.CallsOf("Circle");
    ASSERT_FALSE(circles.empty());
    for (const SurfaceCall& dot : circles)
      EXPECT_LE(dot.args[0] + dot.args[2], digitLeft - 15 * zoom) << "at " << zoom;
    const auto lines = picture_.CallsOf("LineTo");
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(lines[0].args[0] * 15, ColumnToX(9, 0)) << "the sign stays in its own column's room";
  }
  Zoom = savedZoom;
  ApplyZoomToGrid();
  ApplyZoomToPage();
  DigitWidth = savedDigitWidth;
}

TEST_F(BarDrawingTest, RepeatDotsStandBesideEveryRowOfTheGroup) {
  struct Case {
    int code;
    std::size_t dots;
    double side;  // twips from the bar x at zoom 1
  };
  // A staff of its own and a group of three: two dots per row and side.
  Types({0, 1, 1, 1});
  for (const Case k : {Case{242, 8, -59}, Case{241, 8, 91}, Case{249, 16, -46}}) {
    picture_.ClearCalls();
    ClearRepeatTables();
    DrawColumn(10, k.code);
    const auto circles = picture_.CallsOf("Circle");
    ASSERT_EQ(circles.size(), k.dots) << k.code;
    EXPECT_DOUBLE_EQ(circles.back().args[0] - RoundHalfEven(ColumnToX(10, 0)), k.side);
  }
}

TEST_F(BarDrawingTest, JumpWordsAndSegnoAppearOncePerGroup) {
  Types({1, 1, 1, 1});
  DrawColumn(10, 244);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"FINE"}));
  picture_.ClearCalls();
  ClearRepeatTables();
  Types({1, 1, 0, 0});
  std::int32_t x = 0, y = 0;
  for (int row = 0; row < 2; ++row) DrawBarCell(0, 14, 45, x, 14, y, row, row, 247, 0);
  EXPECT_EQ(x, RoundHalfEven(ColumnToX(14, 1)));
  EXPECT_EQ(y, SlotToY(19, 0) - 130) << "the segno stands above the group's first row";
  EXPECT_EQ(Strokes().size(), 1u);
}

// FINE, D.S. and D.C. are written once a system, over its first row, their
// right end at the bar line, in the type of the piece header's words, on
// the screen and on paper alike: however the rows are grouped, and also
// where only a lower row holds the jump.
TEST_F(BarDrawingTest, JumpWordsStandOnceOverTheSystemInReadableType) {
  struct Case {
    const char* name;
    std::vector<int> types;
    int code;
    int firstRowWithJump;
    bool staffOnTop = false;
  } const cases[] = {
      {"rows of their own", {0, 0, 0, 0}, kCodeFine, 0},
      {"voices over a piano pair", {0, 0, 3, 3}, kCodeDaCapo, 0},
      {"one group", {1, 1, 1, 1}, kCodeDalSegno, 0},
      {"the jump on the lower rows only", {0, 0, 0, 0}, kCodeFine, 2},
      {"a staff on top", {0, 0, 0, 0}, kCodeDaCapo, 0, true},
  };
  RecordingSurface paper{1200, 1600};
  const std::uint8_t notation = VoiceNotation[0];
  for (const bool printing : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (printing ? ", paper" : ", screen"));
      Types(c.types);
      VoiceNotation[0] = c.staffOnTop ? 0 : notation;
      // A staff row's note under the word, its ink measured.
      ScoreGrid.At(11, 20, 0).SymbolCode = c.staffOnTop ? kCodeStaffNote : 0;
      ScoreGrid.At(11, 20, 0).ValueCode = 12;
      ScoreGrid.At(11, kSlotOccupancy, 0).SymbolCode = c.staffOnTop ? 1 : 0;
      RecordingSurface& target = printing ? paper : picture_;
      picture_.ClearCalls();
      paper.ClearCalls();
      ClearRepeatTables();
      PrintTarget = printing ? &paper : nullptr;
      PrintMode = printing ? 1 : 0;
      // A page tall enough for every row.
      const std::int32_t savedPageHeight = PrintPageHeight;
      PrintPageHeight = 1 << 20;
      for (int row = c.firstRowWithJump; row < 4; ++row) {
        ScoreGrid.At(12, 45, row).SymbolCode = static_cast<std::int16_t>(c.code);
        std::int32_t x = 0, y = 0;
        DrawBarCell(0, 12, 45, x, 12, y, row, row, c.code, 0);
      }
      PrintMode = 0;
      PrintTarget = nullptr;
      PrintPageHeight = savedPageHeight;
      std::vector<SurfaceCall> words;
      for (const SurfaceCall& call : target.CallsOf("Print"))
        if (call.text == "FINE" || call.text == "D.S." || call.text == "D.C.") words.push_back(call);
      for (int row = 0; row < 4; ++row) ScoreGrid.At(12, 45, row).SymbolCode = 0;
      ASSERT_EQ(words.size(), 1u) << "once a system";
      const SurfaceCall& word = words.front();
      EXPECT_LE(word.box.bottom, Px(SlotToY(19, 0))) << "over the first row";
      EXPECT_GE(word.box.top, Px(SlotToY(19, 0) - RowSpacing)) << "near the first row";
      const int barX = Px(ColumnToX(12, 0));
      EXPECT_LE(word.box.right, barX + 1) << "ends at the bar line";
      EXPECT_GE(word.box.right, barX - Px(ColumnToX(13, 0) - ColumnToX(12, 0))) << "ends at the bar line";
      EXPECT_GE(word.fontSize, FontScale * FontSlots[7].size) << "as large as the piece header's words";
      EXPECT_EQ(word.fontName, TextFontFace) << "in the words' face";
    }
  VoiceNotation[0] = notation;
  ScoreGrid.At(11, 20, 0) = ScoreCell{};
  ScoreGrid.At(11, kSlotOccupancy, 0).SymbolCode = 0;
}

// A brace holds the rows of its own piano group only: a piano part of one
// row does not take in the singer's row above it, and one of three rows
// is held whole.
TEST_F(BarDrawingTest, ABraceHoldsThePianoRowsOnly) {
  struct Case {
    std::vector<int> types;
    int first, last;  // the rows of the piano group
  } const cases[] = {{{3, 3, 1, 1}, 0, 1}, {{0, 0, 3, 0}, 2, 2}, {{0, 3, 3, 3}, 1, 3}, {{1, 1, 3, 3}, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "piano rows " << c.first << ".." << c.last);
    picture_.ClearCalls();
    ClearRepeatTables();
    JoinedBarGroupState = BarGroupState{};
    Types(c.types);
    DrawColumn(2, 252);
    // The vertical reach of the brace's two halves.
    int braceTop = 1 << 20, braceBottom = -1;
    for (const SurfaceCall& call : picture_.CallsOf("Print")) {
      if (call.text != "s" && call.text != "t") continue;
      braceTop = std::min(braceTop, call.box.top);
      braceBottom = std::max(braceBottom, call.box.bottom);
    }
    ASSERT_GE(braceBottom, 0) << "a brace is drawn";
    const int top = Px(SlotToY(19, c.first)), bottom = Px(SlotToY(27, c.last));
    EXPECT_GE(braceTop, top - 1) << "starts at the group's first row";
    EXPECT_LE(braceBottom, bottom + 1) << "ends at the group's last row";
    EXPECT_LE(braceTop, top + (bottom - top) / 4) << "reaches up to the group's first row";
    EXPECT_GE(braceBottom, bottom - (bottom - top) / 4) << "reaches down to the group's last row";
  }
}

// A bar whose duration is wrong is drawn red on the screen while the
// duration check is on, strokes and dots alike, and black in print; every
// call ends black.
TEST_F(BarDrawingTest, WrongDurationIsRedOnTheScreenOnlyAndEndsBlack) {
  Types({0, 0, 0, 0});
  Settings[si::ShowDurationCheck] = 1;
  std::int32_t x = 0, y = 0;
  DrawBarCell(0, 10, 45, x, 10, y, 0, 0, 242, 1);
  const auto circles = picture_.CallsOf("Circle");
  ASSERT_FALSE(circles.empty());
  EXPECT_EQ(circles.front().colour, RGB(255, 0, 0));
  const auto strokes = picture_.CallsOf("LineTo");
  ASSERT_FALSE(strokes.empty());
  for (const SurfaceCall& c : strokes) EXPECT_EQ(c.colour, RGB(255, 0, 0));
  EXPECT_EQ(picture_.ForeColor(), QBColor(0));

  RecordingSurface paper{1200, 1600};
  PrintTarget = &paper;
  PrintMode = 1;
  ClearRepeatTables();
  DrawBarCell(0, 12, 45, x, 12, y, 0, 0, 4, 1);
  PrintMode = 0;
  PrintTarget = nullptr;
  const auto printed = paper.CallsOf("LineTo");
  ASSERT_FALSE(printed.empty());
  for (const SurfaceCall& c : printed) EXPECT_EQ(c.colour, QBColor(0));

  Settings[si::ShowDurationCheck] = 0;
  picture_.ClearCalls();
  DrawBarCell(0, 14, 45, x, 14, y, 0, 0, 4, 1);
  for (const SurfaceCall& c : picture_.CallsOf("LineTo")) EXPECT_EQ(c.colour, QBColor(0)) << "the check is off";
}

TEST_F(BarDrawingTest, BracesBracketsAndTheSystemLine) {
  Types({3, 3, 1, 1});
  DrawColumn(2, 252);
  const std::vector<std::string> printed = Printed();
  // Brace halves beside the piano pair, both hooks of the bracket.
  EXPECT_EQ(printed, (std::vector<std::string>{"s", "t", "u", "v"}));
  const int x0 = Px(ColumnToX(FirstColumn, 0) + 25);
  std::vector<Stroke> lines;
  for (const Stroke& s : Strokes())
    if (s.x == x0) lines.push_back(s);
  EXPECT_EQ(lines, (std::vector<Stroke>{{x0, Px(SlotToY(19, 0)), Px(SlotToY(27, 1))},
                                        {x0, Px(SlotToY(19, 2)), Px(SlotToY(27, 3))}}));

  picture_.ClearCalls();
  ClearRepeatTables();
  Types({0, 0, 0, 0});
  DrawColumn(2, 252);
  EXPECT_TRUE(picture_.Calls().empty() || Strokes().empty());
  EXPECT_EQ(picture_.ForeColor(), QBColor(0));
}

TEST_F(BarDrawingTest, CellsBeyondThePageTablesAreLeftOut) {
  Types({1, 1, 1, 1});
  ScreenRowCount = 60;
  Settings[si::LastRow] = 59;
  RebuildVisibleRowMap();
  std::int32_t x = 0, y = 0;
  DrawBarCell(0, 10, 45, x, 10, y, 40, 40, 4, 0);
  DrawBarCell(0, 400, 45, x, 400, y, 0, 0, 4, 0);
  EXPECT_TRUE(Strokes().empty());
}

}  // namespace
}  // namespace lor
