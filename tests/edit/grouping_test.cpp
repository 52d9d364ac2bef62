/*
 * Checks how notes in a column range are joined into beamed groups, for staff and for numbered
 * notation, and how a bar's groups are cleared. Notes are written straight into the grid, the
 * range is put into the settings, and the grouping call reads both and leaves its result in the
 * cells' beam roles and stem flags. The range must therefore be set before the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ScoreGrid.h"
#include "edit/Grouping.h"
#include "tests/edit/EditFixture.h"

namespace lor {
namespace {

class GroupingTest : public EditTest {
 protected:
  // Fills six consecutive settings in the order first column, 0, first row, last column, 0, last
  // row; the grouping takes its range from there.
  static void Range(int firstColumn, int lastColumn, int startRow = 0, int endRow = 0) {
    const float values[] = {static_cast<float>(firstColumn), 0, static_cast<float>(startRow),
                            static_cast<float>(lastColumn),  0, static_cast<float>(endRow)};
    for (int i = 0; i < 6; ++i) Settings[si::GroupRange + i] = values[i];
  }
  static void StaffNote(int column, int slot, int value, int voiceMode = 0, int kind = 1) {
    ScoreCell& cell = ScoreGrid(column, slot, 0);
    cell.SymbolCode = kCodeStaffNote;
    cell.ValueCode = static_cast<std::uint8_t>(value);
    cell.VoiceMode = static_cast<std::uint8_t>(voiceMode);
    cell.NoteKind() = static_cast<std::uint8_t>(kind);
  }
};

// Roles are 1 for the first note, 2 for one in between and 3 for the last; stem 1 points down, 0
// up.
struct StemCase {
  std::vector<int> slots;
  int voiceMode;
  std::vector<int> roles;
  int stem;
};

TEST_F(GroupingTest, StaffNotesGetRolesAndAStemFromTheirSideOfTheMiddleLine) {
  // The middle line is slot 23 and larger slots lie lower: 20 and 26 are both 3 away, 26 outweighs
  // 21 by 3 to 2, and 15 and 16 lie 8 and 7 above against 7 below for 30.
  const StemCase cases[] = {
      {{20, 26}, 0, {1, 3}, 1},          // equal distances: down
      {{21, 26}, 0, {1, 3}, 0},          // farther below: up
      {{15, 16, 30}, 0, {1, 2, 3}, 1},   // mostly above
      {{15, 16, 30}, 1, {1, 2, 3}, 0},   // only voice mode 0 turns stems
  };
  for (const StemCase& c : cases) {
    // Each case starts on a fresh score, so the notes of the case before cannot join its group.
    SetUp();
    for (std::size_t i = 0; i < c.slots.size(); ++i) StaffNote(5 + static_cast<int>(i), c.slots[i], 48, c.voiceMode);
    Range(5, 10);
    BeginUndoStep();
    AutoGroupNotes(c.voiceMode);
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      const ScoreCell& cell = ScoreGrid.Get(5 + static_cast<int>(i), c.slots[i], 0);
      EXPECT_EQ(cell.BeamRole, c.roles[i]) << i;
      EXPECT_EQ(cell.StemFlag, c.stem) << i;
    }
    TearDown();
  }
}

TEST_F(GroupingTest, ALongNoteOrARestPreventsTheStaffGroupAndARestWarns) {
  StaffNote(5, 20, 24);
  StaffNote(6, 21, 24);
  // A quarter (12) among eighths (24) carries no beam, so the whole range stays ungrouped, without
  // a dialog.
  StaffNote(7, 22, 12);
  StaffNote(8, 23, 24);
  Range(5, 8);
  AutoGroupNotes(0);
  // No half-made group: the eighths keep their flags.
  EXPECT_EQ(ScoreGrid.Get(5, 20, 0).BeamRole, 0);
  EXPECT_EQ(ScoreGrid.Get(6, 21, 0).BeamRole, 0);
  EXPECT_EQ(ScoreGrid.Get(7, 22, 0).BeamRole, 0);
  EXPECT_EQ(ScoreGrid.Get(8, 23, 0).BeamRole, 0);
  EXPECT_TRUE(dialogs::Asked().empty());

  // The value now matches its neighbours, which leaves note kind 2, the rest, as the one thing
  // that stops the group.
  ScoreGrid(7, 22, 0).ValueCode = 24;
  ScoreGrid(7, 22, 0).NoteKind() = 2;
  AutoGroupNotes(0);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, "手动组合失败，按UNDO回复原状");
  EXPECT_EQ(ScoreGrid.Get(5, 20, 0).BeamRole, 0);
}

TEST_F(GroupingTest, NumberedNotesGroupUpToAQuarterAndOnlyOnOneRow) {
  const int values[] = {24, 12, 24, 6, 24};
  for (int i = 0; i < 5; ++i) {
    ScoreGrid(5 + i, 23, 0).SymbolCode = kCodeNumberedNote;
    ScoreGrid(5 + i, 23, 0).ValueCode = static_cast<std::uint8_t>(values[i]);
  }
  // A range over rows 0 and 1 leaves the roles untouched.
  Range(5, 9, 0, 1);
  AutoGroupNumberedNotes();
  EXPECT_EQ(ScoreGrid.Get(5, 23, 0).BeamRole, 0);
  Range(5, 9);
  AutoGroupNumberedNotes();
  // The half (6) ends the group before it; the eighth after it stands alone and keeps 0. The last
  // member has role 2 here, not 3 as on a staff.
  const int roles[] = {1, 2, 2, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ScoreGrid.Get(5 + i, 23, 0).BeamRole, roles[i]) << i;
}

TEST_F(GroupingTest, ClearingABarWipesOnlyItsStaffRoles) {
  ScoreGrid(10, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
  for (int c : {5, 12}) {
    StaffNote(c, 20, 24);
    ScoreGrid(c, 20, 0).BeamRole = 2;
    ScoreGrid(c, kSlotOccupancy, 0).SymbolCode = 1;
  }
  // The bar of column 5 ends at the bar line in column 10, so the note at 12 keeps its role.
  ClearGroupMarks(5, 20, 0);
  EXPECT_EQ(ScoreGrid.Get(5, 20, 0).BeamRole, 0);
  EXPECT_EQ(ScoreGrid.Get(12, 20, 0).BeamRole, 2);
  // The bar's empty slots are read, not stored: an import clears every bar.
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    // Slot 20 holds the two notes, so its line is stored anyway.
    if (s == 20) continue;
    EXPECT_FALSE(ScoreGrid.LineStored(s, 0)) << s;
  }
}

}  // namespace
}  // namespace lor
