// Lorstaff's beam groups: roles in reading order, the stem side of every
// voice mode but the grace notes, the stop at a rest, and a bar's roles
// cleared so that undo gives them back.
#include <gtest/gtest.h>

#include <vector>

#include "core/ScoreGrid.h"
#include "core/Undo.h"
#include "edit/Grouping.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

class StaffGroupingTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    InitUndoStacks();
  }
  static void Range(int firstColumn, int lastColumn, int endRow = 0) {
    const float values[] = {static_cast<float>(firstColumn), 0, 0, static_cast<float>(lastColumn), 0,
                            static_cast<float>(endRow)};
    for (int i = 0; i < 6; ++i) Settings[si::GroupRange + i] = values[i];
  }
  static void Note(int column, int slot, int value, int voiceMode = 0, int kind = 1) {
    ScoreCell& cell = ScoreGrid(column, slot, 0);
    cell.SymbolCode = kCodeStaffNote;
    cell.ValueCode = static_cast<std::uint8_t>(value);
    cell.VoiceMode = static_cast<std::uint8_t>(voiceMode);
    cell.NoteKind() = static_cast<std::uint8_t>(kind);
    ScoreGrid(column, kSlotOccupancy, 0).SymbolCode += 1;
  }
  static const ScoreCell& At(int column, int slot) { return ScoreGrid.Get(column, slot, 0); }
};

struct GroupCase {
  std::vector<int> slots;  // one note a column from column 5
  int voiceMode;
  std::vector<int> roles;
  int stem;
};

TEST_F(StaffGroupingTest, AGroupTakesRolesInOrderAndTheStemOfItsSide) {
  const GroupCase cases[] = {
      {{25, 27, 29, 27}, 0, {1, 2, 2, 3}, 0},  // below the middle line: up
      {{15, 17, 19, 17}, 0, {1, 2, 2, 3}, 1},  // above: down
      {{21, 25}, 0, {1, 3}, 1},                // balanced: down
      {{23, 23, 23}, 0, {1, 2, 3}, 1},         // on the middle line: down
      {{19, 25, 26}, 0, {1, 2, 3}, 1},         // the farthest note, above, turns them down
      {{20, 21, 27}, 0, {1, 2, 3}, 0},         // and below, up
      {{15, 17, 19}, 1, {1, 2, 3}, 1},         // the lower melody turns too
      {{15, 17, 19}, 2, {1, 2, 3}, 1},         // and the upper one
      {{10, 12}, 3, {1, 3}, 0},                // grace notes stay up
      {{15}, 0, {0}, 0},                       // one note is no group
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "voice mode " << c.voiceMode << ", first slot " << c.slots[0]);
    ResetScore();
    for (std::size_t i = 0; i < c.slots.size(); ++i) Note(5 + static_cast<int>(i), c.slots[i], 24, c.voiceMode);
    Range(5, 12);
    BeginUndoStep();
    AutoGroupNotes(c.voiceMode);
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(At(5 + static_cast<int>(i), c.slots[i]).BeamRole, c.roles[i]) << i;
      EXPECT_EQ(At(5 + static_cast<int>(i), c.slots[i]).StemFlag, c.stem) << i;
    }
  }
}

TEST_F(StaffGroupingTest, AChordCountsTopFirstAndOtherVoiceModesAndRangesAcrossRowsAreLeftAlone) {
  Note(5, 20, 24);
  Note(5, 22, 24);
  Note(5, 30, 24, 1);
  Note(6, 21, 24);
  Note(7, 23, 24);
  Range(5, 7);
  BeginUndoStep();
  AutoGroupNotes(0);
  EXPECT_EQ(At(5, 20).BeamRole, 1);
  EXPECT_EQ(At(5, 22).BeamRole, 2);
  EXPECT_EQ(At(6, 21).BeamRole, 2);
  EXPECT_EQ(At(7, 23).BeamRole, 3);
  EXPECT_EQ(At(5, 30).BeamRole, 0);

  ResetScore();
  Note(5, 20, 24);
  Note(6, 21, 24);
  Range(5, 6, 1);
  AutoGroupNotes(0);
  EXPECT_EQ(At(5, 20).BeamRole, 0);
}

TEST_F(StaffGroupingTest, ARestInAManualGroupPreventsItWithAWarningAndLeavesNoHalfGroup) {
  Note(5, 20, 24);
  Note(6, 21, 24);
  Note(7, 23, 24, 0, 2);
  Note(8, 22, 24);
  Range(5, 8);
  BeginUndoStep();
  AutoGroupNotes(0);
  for (int c = 5; c <= 8; ++c)
    for (int s : {20, 21, 22, 23}) EXPECT_EQ(At(c, s).BeamRole, 0) << c;
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, "手动组合失败，按UNDO回复原状");
}

TEST_F(StaffGroupingTest, ClearingABarIsUndoneWithTheStepThatRegroupsIt) {
  ScoreGrid(10, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
  ScoreGrid(10, kSlotOccupancy, 0).SymbolCode = 1;
  for (int c : {5, 6, 12}) {
    Note(c, 20, 24);
    ScoreGrid(c, 20, 0).BeamRole = c == 6 ? 3 : 1;
  }
  BeginUndoStep();
  ClearGroupMarks(5, 20, 0);
  EXPECT_EQ(At(5, 20).BeamRole, 0);
  EXPECT_EQ(At(6, 20).BeamRole, 0);
  EXPECT_EQ(At(12, 20).BeamRole, 1) << "the next bar keeps its groups";
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(At(5, 20).BeamRole, 1);
  EXPECT_EQ(At(6, 20).BeamRole, 3);
}

}  // namespace
}  // namespace lor
