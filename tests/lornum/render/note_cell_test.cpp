#include <algorithm>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "lornum/render/CellDispatch.h"
#include "lornum/render/NoteCell.h"
#include "lornum/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"
#include "tests/render/ReferenceScores.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

struct Segment {
  int x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Segment& s) {
  return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// Duration lines of one note, drawn on a recording picture in pixels.
class NoteCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScore();
    ResetVoiceNotation(1);
    RebuildVisibleRowMap();
    Pic0 = &picture_;
    GlyphAtlasPicture = nullptr;
    PrintMode = 0;
    DigitWidth = 150;
    DigitHalfHeight = 100;
    DrawColumnWidth = 180;
    Settings[si::ExtensionLineSpacing] = 0;
  }
  void TearDown() override { Pic0 = nullptr; }

  std::vector<Segment> Lines(int column, const test::Note& note) {
    test::PutNote(column, 0, note);
    picture_.ClearCalls();
    std::int32_t x = 3000;
    CursorId = 35;
    DrawNoteCell(x, 3000, 0, column, note.slot, 0);
    std::vector<Segment> lines;
    for (const SurfaceCall& call : picture_.Calls())
      if (call.op == "LineTo")
        lines.push_back({int(call.args[0]), int(call.args[1]), int(call.args[2]), int(call.args[3])});
    return lines;
  }

  RecordingSurface picture_{800, 800};
};

TEST_F(NoteCellTest, UnderlinesAndDashesByValue) {
  // Underlines DigitWidth long, 0.9, 1.2 and 1.5 half-heights below the digit.
  EXPECT_EQ(Lines(10, {1, 24}), (std::vector<Segment>{{195, 206, 205, 206}}));
  EXPECT_EQ(Lines(12, {1, 48}), (std::vector<Segment>{{195, 206, 205, 206}, {195, 208, 205, 208}}));
  EXPECT_EQ(Lines(14, {1, 96}).size(), 3u);
  // Dashes two columns apart on the digit's line.
  EXPECT_EQ(Lines(16, {1, 3}),
            (std::vector<Segment>{{219, 200, 229, 200}, {243, 200, 253, 200}, {267, 200, 277, 200}}));
  EXPECT_EQ(Lines(18, {1, 6}).size(), 1u);
  EXPECT_TRUE(Lines(20, {1, 12}).empty());
}

// A long note with nothing after it on its row: where its bar runs on into
// the voice's row of the next system its time runs to the row's end and its
// dashes part that room; where its bar is whole, or no row of its voice
// follows, they stand two columns apart.
TEST_F(NoteCellTest, DashesOfALastNoteWhoseBarRunsOnReachTheRowsEnd) {
  struct Case {
    const char* name;
    int numerator, denominator;
    std::uint8_t value;  // the last note's ValueCode
    int voices;
    int nextRow;  // the row whose first column holds a note; -1 none
    bool toRowEnd;
  };
  const Case cases[] = {
      {"a whole note, then a bar of 4/1 running on", 4, 1, 3, 1, 1, true},
      {"a half note, then a bar of 2/1 running on", 2, 1, 6, 1, 1, true},
      {"a whole note ending a bar of 4/4", 4, 4, 3, 1, 1, false},
      {"a bar of 4/1 left short at the piece's end", 4, 1, 3, 1, -1, false},
      {"two voices, a bar of 4/1 running on into the voice's next row", 4, 1, 3, 2, 2, true},
      {"two voices, only the other voice's row holds a note", 4, 1, 3, 2, 1, false},
  };
  const float voices = Settings[si::VoiceCount];
  const int bar = 30;
  const int last = 34;
  const float numerator = Settings[si::MeterNumerator], denominator = Settings[si::MeterDenominator];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScore();
    Settings[si::MeterNumerator] = static_cast<float>(c.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(c.denominator);
    Settings[si::VoiceCount] = static_cast<float>(c.voices);
    test::PutNote(bar - 2, 0, {5, 12});
    test::PutBar(bar, 0);
    if (c.nextRow >= 0) test::PutNote(FirstNoteColumn, c.nextRow, {2, 12});
    test::PutNote(last, 0, {1, c.value});
    picture_.ClearCalls();
    std::int32_t x = RoundHalfEven(ColumnToX(last, 0));
    CursorId = 35;
    DrawNoteCell(x, 3000, 0, last, 23, 0);
    const std::vector<SurfaceCall> dashes = picture_.CallsOf("LineTo");
    ASSERT_FALSE(dashes.empty());
    // The last dash's middle, in columns after the note.
    const double right = (dashes.back().args[0] + dashes.back().args[2]) / 2.0 * 15;
    const double step = ColumnToX(last + 1, 0) - ColumnToX(last, 0);
    const double columns = (right - ColumnToX(last, 0)) / step;
    const double expected = c.toRowEnd ? static_cast<double>(ColumnCount - last) * static_cast<double>(dashes.size()) /
                                             static_cast<double>(dashes.size() + 1)
                                       : 2.0 * static_cast<double>(dashes.size());
    EXPECT_NEAR(columns, expected, 1.0);
  }
  Settings[si::MeterNumerator] = numerator;
  Settings[si::MeterDenominator] = denominator;
  Settings[si::VoiceCount] = voices;
}

TEST_F(NoteCellTest, OnlyTheMainNoteSlotGetsDurationLines) {
  EXPECT_TRUE(Lines(10, {1, 24, 0, 0, 0, "", 17}).empty());
  picture_.ClearCalls();
  std::int32_t x = 3000;
  test::PutNote(12, 0, {1, 24, 0, 0, 0, "", 20});
  DrawNoteCell(x, 3000, 0, 12, 20, 0);
  EXPECT_TRUE(picture_.Calls().empty()) << "slot 20 holds no numbered note";
}

// The underline of a dotted eighth stands under the dot, not the digit.
TEST_F(NoteCellTest, DottedNoteMovesItsUnderlineToTheDot) {
  const std::vector<Segment> lines = Lines(10, {1, 24, 1});
  ASSERT_EQ(lines.size(), 1u);
  const int dotPixel = RoundHalfEven(RoundHalfEven(ColumnToX(11, 0)) / 15.0);
  EXPECT_NEAR((lines[0].x1 + lines[0].x2) / 2.0, dotPixel, 1.0);
}

// Notes in adjacent columns: an underline joins its beat's notes only, so
// two beats side by side leave a gap between their underlines.
TEST_F(NoteCellTest, UnderlinesOfNeighbouringBeatsStayApart) {
  struct Case {
    const char* name;
    test::Note left, right;
    bool apart;
  };
  const Case cases[] = {
      {"end of a beat, start of the next", {1, 24, 0, 0, 3}, {2, 24, 0, 0, 1}, true},
      {"two single eighths", {1, 24}, {2, 24}, true},
      {"sixteenths of two beats", {1, 48, 0, 0, 3}, {2, 48, 0, 0, 1}, true},
      {"one beat", {1, 24, 0, 0, 1}, {2, 24, 0, 0, 3}, false},
  };
  for (const Case& c : cases) {
    ResetScore();
    // Digits about as wide as a column, as the page's own font sets them.
    DigitWidth = RoundHalfEven(ColumnToX(11, 0) - ColumnToX(10, 0)) + 15;
    const int minGap = std::max(2, DigitWidth / 3 / 15);
    const std::int32_t y = RoundHalfEven(SlotToY(23, 0));
    test::PutNote(10, 0, c.left);
    test::PutNote(11, 0, c.right);
    // The lowest underline of each note (beat lines included), left to right.
    int ends[2][2] = {{1 << 20, -1}, {1 << 20, -1}};
    for (const int column : {10, 11}) {
      picture_.ClearCalls();
      std::int32_t x = RoundHalfEven(ColumnToX(column, 0));
      CursorId = 35;
      DrawNoteCell(x, y, 0, column, 23, 0);
      int* span = ends[column - 10];
      int level = -1;
      for (const SurfaceCall& call : picture_.CallsOf("LineTo")) {
        const int lineY = int(call.args[1]);
        if (level < 0 || lineY < level) level = lineY;
      }
      for (const SurfaceCall& call : picture_.CallsOf("LineTo")) {
        if (int(call.args[1]) != level) continue;
        span[0] = std::min(span[0], int(std::min(call.args[0], call.args[2])));
        span[1] = std::max(span[1], int(std::max(call.args[0], call.args[2])));
      }
    }
    const int leftEnd = ends[0][1], rightStart = ends[1][0];
    ASSERT_GE(leftEnd, 0) << c.name;
    if (c.apart)
      EXPECT_GE(rightStart - leftEnd, minGap) << c.name;
    else
      EXPECT_LE(rightStart - leftEnd, 1) << c.name;
  }
}

// A staff note of a mixed score draws its head with the accidental left of
// it and the dots right of it; the same cell on a numbered row is no note
// of that row and draws nothing (no stray accidental or dots).
TEST_F(NoteCellTest, StaffNoteDrawsItsHeadWithAccidentalLeftAndDotsRight) {
  ScoreCell& cell = ScoreGrid.At(10, 20, 0);
  cell.SymbolCode = 5;
  cell.NoteKind() = 1;
  cell.AccidentalCode = 1;
  cell.DotCount = 2;
  cell.ValueCode = 12;
  picture_.ClearCalls();
  DrawScoreCell(10, 20, 0, 0);
  EXPECT_TRUE(picture_.CallsOf("TextOutA").empty());

  ResetVoiceNotation(0);
  picture_.ClearCalls();
  DrawScoreCell(10, 20, 0, 0);
  std::vector<std::pair<int, double>> glyphs;  // code, left edge
  for (const SurfaceCall& call : picture_.CallsOf("TextOutA"))
    glyphs.push_back({static_cast<std::uint8_t>(call.text[0]), call.args[0]});
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_EQ(glyphs[0].first, 141);
  EXPECT_EQ(glyphs[1].first, 51);
  EXPECT_EQ(glyphs[2].first, 96);
  EXPECT_EQ(glyphs[3].first, 96);
  EXPECT_LT(glyphs[1].second, glyphs[0].second);
  EXPECT_GT(glyphs[2].second, glyphs[0].second);
  EXPECT_GT(glyphs[3].second, glyphs[2].second);
}

}  // namespace
}  // namespace lor
