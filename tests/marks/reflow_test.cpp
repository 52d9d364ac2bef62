#include <vector>

#include "MarksFixture.h"
#include "core/ProgramState.h"
#include "marks/BarLines.h"
#include "marks/Reflow.h"

namespace lor {
namespace {

class ReflowTest : public MarksTest {
 protected:
  void SetUp() override {
    MarksTest::SetUp();
    MarksHooks.BeginUndoStep = [this] { ++undoSteps; };
    Settings[si::BarsPerLine] = 0;
  }

  static std::vector<int> Columns(int row, int slot, std::int16_t code) {
    std::vector<int> columns;
    for (int c = FirstNoteColumn; c < ColumnCount; ++c)
      if (ScoreGrid.Get(c, slot, row).SymbolCode == code) columns.push_back(c);
    return columns;
  }

  int undoSteps = 0;
};

TEST_F(ReflowTest, NotesAreSpacedByValueAndBarsKeepTheirWidth) {
  AddBarLines();
  for (int c = 21; c <= 24; ++c) Note(c, 0);
  Note(40, 0, 24);
  Note(41, 0, 24);

  ASSERT_TRUE(ReflowScore());

  EXPECT_EQ(undoSteps, 1);
  // Each note stands its predecessor's length after it, the first of a
  // bar half a beat after the bar line.
  EXPECT_EQ(Columns(0, 23, -1), (std::vector<int>{22, 26, 30, 34, 40, 42}));
  for (int row : {0, 1, 15}) EXPECT_EQ(Columns(row, kSlotBarLine, kCodeBarLine), (std::vector<int>{20, 38, 56})) << row;
  EXPECT_EQ(ScoreGrid.Get(22, 23, 0).BeamRole, 3);  // a quarter is a beat of its own
  EXPECT_EQ(ScoreGrid.Get(40, 23, 0).BeamRole, 1);
  EXPECT_EQ(ScoreGrid.Get(42, 23, 0).BeamRole, 3);
  EXPECT_EQ(OccupancyOf(22, 0), 1);
  EXPECT_EQ(OccupancyOf(21, 0), 0);
  EXPECT_EQ(Settings.Int(si::LastRow), 15);
  EXPECT_EQ(Settings[si::InsertDeleteCount], 1);
}

TEST_F(ReflowTest, WithoutABarWidthNothingChanges) {
  Put(20, kSlotBarLine, 0, kCodeBarLine);
  Put(24, kSlotBarLine, 0, kCodeBarLine);
  Note(22, 0);
  BarColumnStep = 0;
  const CellGrid before = ScoreGrid;

  EXPECT_FALSE(ReflowScore());
  EXPECT_EQ(undoSteps, 0);
  for (int c = FirstColumn; c <= ColumnCount; ++c)
    for (int s = -3; s <= 46; ++s) ASSERT_EQ(ScoreGrid.Get(c, s, 0), before.Get(c, s, 0)) << c << " " << s;
}

TEST_F(ReflowTest, CrowdedBarsAreNotNarrowedOntoTheirNotes) {
  AddBarLines();
  // Sixteen eighth notes need 32 columns: more than the bar width of 18.
  for (int i = 0; i < 16; ++i) Note(21 + i, 0, 24);
  ASSERT_TRUE(ReflowScore());
  EXPECT_EQ(Columns(0, 23, -1).size() + Columns(1, 23, -1).size(), 16u);
}

TEST_F(ReflowTest, VoicesKeepTheirNotesAndAlignedBars) {
  Settings[si::VoiceCount] = 2;
  AddBarLines();
  for (int c = 21; c <= 24; ++c) Note(c, 0);
  Note(22, 1, 6);
  Note(23, 1, 6);
  Note(5, 3, 12);

  ASSERT_TRUE(ReflowScore());

  EXPECT_EQ(Columns(0, 23, -1), (std::vector<int>{22, 26, 30, 34}));
  EXPECT_EQ(Columns(1, 23, -1), (std::vector<int>{22, 30}));
  EXPECT_EQ(Columns(3, 23, -1), (std::vector<int>{4}));
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(Columns(row, kSlotBarLine, kCodeBarLine), (std::vector<int>{20, 38, 56})) << row;
}

TEST_F(ReflowTest, SpacingCountsAcrossTheLineEnd) {
  AddBarLines();
  Note(3, 1);       // right after the bar line that ends row 0
  Note(12, 1, 6);   // a half note far from it: moves back
  ReflowSpaceNotes();
  EXPECT_EQ(Columns(1, 23, -1), (std::vector<int>{4, 8}));
  EXPECT_EQ(Columns(1, kSlotBarLine, kCodeBarLine), (std::vector<int>{20, 38, 56}));
}

TEST_F(ReflowTest, BeatGroupsFollowTheMetre) {
  Settings[si::MeterNumerator] = 4;
  Settings[si::MeterDenominator] = 4;
  Note(4, 0, 24);
  Note(5, 0, 24);
  Note(6, 0, 12);
  Note(8, 0, 6);   // a half note ends any beat in progress
  Note(9, 0, 24);
  Note(10, 0, 24);
  ReflowGroupBeats();
  const int expected[][2] = {{4, 1}, {5, 3}, {6, 3}, {8, 0}, {9, 1}, {10, 3}};
  for (const auto& e : expected) EXPECT_EQ(ScoreGrid.Get(e[0], 23, 0).BeamRole, e[1]) << e[0];
}

// A beat is counted by its columns: a chord's tones once, a dot in the next
// column half a note again; in 6/8 the beat is a dotted quarter.
TEST_F(ReflowTest, BeatsCountColumnsDotsAndTheCompoundBeat) {
  struct Case {
    const char* name;
    int denominator;
    std::vector<std::pair<int, std::uint8_t>> notes;  // column, value code
    std::vector<int> dots;                             // columns of dot cells
    bool chord;                                        // the first note has an upper tone
    std::vector<std::pair<int, int>> roles;            // column, BeamRole
  };
  const Case cases[] = {
      {"a chord of eighths and an eighth", 4, {{4, 24}, {5, 24}}, {}, true, {{4, 1}, {5, 3}}},
      {"a dotted eighth and a sixteenth", 4, {{4, 24}, {6, 48}}, {5}, false, {{4, 1}, {6, 3}}},
      {"three eighths in 6/8", 8, {{4, 24}, {5, 24}, {6, 24}}, {}, false, {{4, 1}, {5, 2}, {6, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScore();
    Settings[si::MeterNumerator] = c.denominator == 8 ? 6 : 4;
    Settings[si::MeterDenominator] = static_cast<float>(c.denominator);
    for (const auto& [column, value] : c.notes) Note(column, 0, value);
    for (int column : c.dots) Put(column, 23, 0, kCodeDot);
    if (c.chord) Put(4, 17, 0, -1).ValueCode = 24;
    ReflowGroupBeats();
    for (const auto& [column, role] : c.roles) EXPECT_EQ(ScoreGrid.Get(column, 23, 0).BeamRole, role) << column;
  }
}

}  // namespace
}  // namespace lor
