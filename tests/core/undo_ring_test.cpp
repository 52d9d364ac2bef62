/*
 * Checks the undo history with small, fixed edits: how many steps it keeps, when redo ends, and
 * how it treats cells saved twice, paused recording, empty steps, scrolling and cells that no
 * longer exist. An edit opens a step, saves the cells it will touch and only then writes them;
 * undo depends on that order. Edits and undo both work on the global score grid, so the tests
 * judge the result by reading degrees back from it, where 0 means that no note is left.
 */
#include <random>
#include <vector>

#include "core/CellOps.h"
#include "editcopy_support.h"

namespace lor {
namespace {

class UndoTest : public EditScoreTest {};

// One undoable edit: a note of `degree` in (column, row).
void EnterNote(int column, int row, int degree) {
  BeginUndoStep();
  SaveUndoCell(column, 23, row);
  SaveUndoCell(column, kSlotOccupancy, row);
  ScoreCell& c = ScoreGrid.At(column, 23, row);
  // Counts the cell as occupied only if it was empty, so a second note in the same place leaves
  // the count alone.
  if (c.SymbolCode == 0) ++ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode;
  c.SymbolCode = kCodeNumberedNote;
  c.DegreeBit = static_cast<std::uint8_t>(degree);
  c.ValueCode = 12;
  c.CellText = "~延音头~";
}

// The notes go into columns 3 to 33. Undo clears columns 4 to 33 and cannot reach column 3; redo
// then fills the same thirty again.
TEST_F(UndoTest, ThirtyOneEditsLeaveThirtyUndoableSteps) {
  for (int i = 0; i < 31; ++i) EnterNote(3 + i, 0, 1);
  int undone = 0;
  while (UndoLastStep()) ++undone;
  EXPECT_EQ(undone, 30);
  EXPECT_EQ(DegreeAt(3, 0), 1) << "the oldest edit fell off the ring";
  for (int i = 1; i < 31; ++i) EXPECT_EQ(DegreeAt(3 + i, 0), 0) << i;

  int redone = 0;
  while (RedoNextStep()) ++redone;
  EXPECT_EQ(redone, 30);
  for (int i = 0; i < 31; ++i) EXPECT_EQ(DegreeAt(3 + i, 0), 1) << i;
}

TEST_F(UndoTest, UndoRedoAndANewEditThatEndsRedo) {
  EnterNote(5, 0, 1);
  EnterNote(6, 0, 2);
  ASSERT_TRUE(UndoLastStep());
  ASSERT_TRUE(UndoLastStep());
  EXPECT_FALSE(UndoLastStep());
  EXPECT_EQ(DegreeAt(5, 0), 0);
  ASSERT_TRUE(RedoNextStep());
  ASSERT_TRUE(RedoNextStep());
  EXPECT_FALSE(RedoNextStep());
  EXPECT_EQ(DegreeAt(5, 0), 1);
  EXPECT_EQ(DegreeAt(6, 0), 2);

  ASSERT_TRUE(UndoLastStep());
  // The undo just before left the note of column 6 waiting for redo. This new edit discards it, so
  // the next undo takes back column 7.
  EnterNote(7, 0, 4);
  EXPECT_FALSE(CanRedo());
  EXPECT_FALSE(RedoNextStep());
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(DegreeAt(7, 0), 0);
  EXPECT_EQ(DegreeAt(5, 0), 1);
}

TEST_F(UndoTest, ACellSavedTwiceInOneStepComesBackAsBeforeTheStep) {
  PutNote(5, 0, 4);
  BeginUndoStep();
  SaveUndoCell(5, 23, 0);
  ScoreGrid.At(5, 23, 0).DegreeBit = 8;
  // The cell holds 8 by now, while the first save saw 4. Undo has to end on the 4, whatever it
  // does with the later save.
  SaveUndoCell(5, 23, 0);
  ScoreGrid.At(5, 23, 0).DegreeBit = 16;
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(DegreeAt(5, 0), 4);
}

// Paused, an edit leaves no records: undo passes over its step to the one
// below; once the (nested) pauses end, recording resumes.
TEST_F(UndoTest, APausedEditRecordsNothingAndRecordingResumesAfter) {
  EnterNote(5, 0, 1);
  {
    const UndoRecordingPause outer;
    {
      const UndoRecordingPause inner;
      EnterNote(6, 0, 2);
    }
    // The inner pause has ended but the outer one still holds, so this note must go unrecorded
    // too.
    EnterNote(7, 0, 3);
  }
  EnterNote(8, 0, 4);
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(DegreeAt(8, 0), 0);
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(DegreeAt(5, 0), 0);
  EXPECT_EQ(DegreeAt(6, 0), 2);
  EXPECT_EQ(DegreeAt(7, 0), 3);
  EXPECT_FALSE(UndoLastStep());
}

TEST_F(UndoTest, AnEmptyStepDoesNotHideTheStepsBelowIt) {
  EnterNote(5, 0, 1);
  BeginUndoStep();  // an edit that was refused before it changed anything
  EXPECT_TRUE(CanUndo());
  // One call must reach the note: the empty step above it uses up no undo.
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(DegreeAt(5, 0), 0);
  ASSERT_TRUE(RedoNextStep());
  EXPECT_EQ(DegreeAt(5, 0), 1);
}

TEST_F(UndoTest, SavedNumberedExtrasComeBackToo) {
  PutNote(5, 0, 4);
  // Set before the save, so the undo record has to carry these two fields along with the note.
  ScoreGrid.At(5, 23, 0).CrossRowMark = 99;
  ScoreGrid.At(5, 23, 0).BeamLineOffset = -40;
  BeginUndoStep();
  SaveUndoCell(5, 23, 0);
  ClearCell(5, 23, 0);
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(ScoreGrid.Get(5, 23, 0).CrossRowMark, 99);
  EXPECT_EQ(ScoreGrid.Get(5, 23, 0).BeamLineOffset, -40);
}

TEST_F(UndoTest, UndoScrollsToAChangeFarFromThePageButNotToOneJustBelowItsTop) {
  NewScore(1, 40);
  struct Case {
    int changedRow;
    int shownWhenRecorded;
    int shownWhenUndoing;
    int shownAfter;
  };
  // The changed row lies 10, 2 and 0 rows below the first row shown at undo. In the first and last
  // case the view returns to the row shown when the edit was recorded, 18 and 9; two rows below
  // the top, it stays at 10.
  for (const Case& k : {Case{20, 18, 10, 18}, Case{12, 18, 10, 10}, Case{10, 9, 10, 9}}) {
    Settings[si::FirstShownRow] = static_cast<float>(k.shownWhenRecorded);
    EnterNote(4, k.changedRow, 1);
    Settings[si::FirstShownRow] = static_cast<float>(k.shownWhenUndoing);
    ASSERT_TRUE(UndoLastStep());
    EXPECT_EQ(Settings.Int(si::FirstShownRow), k.shownAfter) << "row " << k.changedRow;
  }
}

TEST_F(UndoTest, RecordsOutsideAGridThatShrankAreSkipped) {
  NewScore(1, 15);
  ColumnCount = 79;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, 31);
  EnterNote(70, 0, 1);
  EnterNote(4, 0, 2);
  ColumnCount = 57;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, 31);
  // Puts the note of column 4 into the new grid, so that the 0 expected at the end is the work of
  // undo. The second undo meets column 70, which the grid of 57 columns no longer has, and must
  // not throw.
  PutNote(4, 0, 2);
  EXPECT_TRUE(UndoLastStep());
  EXPECT_NO_THROW(UndoLastStep());
  EXPECT_EQ(DegreeAt(4, 0), 0);
}

}  // namespace
}  // namespace lor
