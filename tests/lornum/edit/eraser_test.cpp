#include "core/Occupancy.h"
#include "edit/NoteMarks.h"
#include "edit/UndoCommands.h"
#include "tests/edit/EditFixture.h"

namespace lor {
namespace {

class EraserTest : public EditTest {
 protected:
  // A staff note (a quarter) in the column.
  static void StaffNote(int column, int slot, int row) {
    ScoreCell& cell = ScoreGrid.At(column, slot, row);
    PutSymbol(cell, kCodeStaffNote, column, row);
    cell.ValueCode = 12;
  }
  static const ScoreCell& At(int column, int slot, int row) { return ScoreGrid.Get(column, slot, row); }
};

TEST_F(EraserTest, SharpAndDotAreAddedAndErasedEachAsOneUndoStep) {
  StaffNote(10, 20, 0);
  OpenClickStep(10, 20, 0);
  SetNoteAccidental(10, 20, 0, 1);
  OpenClickStep(11, 20, 0);
  AddDot(11, 20, 0);
  ASSERT_EQ(At(10, 20, 0).AccidentalCode, 1);
  ASSERT_EQ(At(10, 20, 0).DotCount, 1);

  EXPECT_EQ(DeleteAtCell(11, 20, 0), 1);  // right of the note: its dot
  EXPECT_EQ(At(10, 20, 0).DotCount, 0);
  EXPECT_EQ(At(10, 20, 0).AccidentalCode, 1);
  DeleteAtCell(9, 20, 0);  // left of the note: its accidental
  EXPECT_EQ(At(10, 20, 0).AccidentalCode, 0);
  EXPECT_EQ(At(10, 20, 0).SymbolCode, kCodeStaffNote);

  struct Expect {
    int accidental, dots;
  };
  // Undo walks back through the four steps, redo forward again.
  for (const Expect& e : {Expect{1, 0}, Expect{1, 1}, Expect{1, 0}, Expect{0, 0}}) {
    Undo();
    EXPECT_EQ(At(10, 20, 0).AccidentalCode, e.accidental);
    EXPECT_EQ(At(10, 20, 0).DotCount, e.dots);
  }
  const Expect forward[] = {{1, 0}, {1, 1}, {1, 0}, {0, 0}};
  for (const Expect& e : forward) {
    Redo();
    EXPECT_EQ(At(10, 20, 0).AccidentalCode, e.accidental);
    EXPECT_EQ(At(10, 20, 0).DotCount, e.dots);
  }
  EXPECT_EQ(At(10, 20, 0).SymbolCode, kCodeStaffNote);
}

TEST_F(EraserTest, DotsCountOneTwoOne) {
  StaffNote(10, 20, 0);
  for (int expected : {1, 2, 1}) {
    OpenClickStep(11, 20, 0);
    AddDot(11, 20, 0);
    EXPECT_EQ(At(10, 20, 0).DotCount, expected);
  }
}

TEST_F(EraserTest, EraserOpensItsOwnStep) {
  Key(31);
  ASSERT_TRUE(EnterNote(10, 23, 0));
  Key(32);
  ASSERT_TRUE(EnterNote(12, 23, 0));
  DeleteAtCell(12, 23, 0);
  EXPECT_EQ(At(12, 23, 0).SymbolCode, 0);
  Undo();
  EXPECT_EQ(At(12, 23, 0).DegreeBit, 2) << "only the erasing is undone";
  Undo();
  EXPECT_EQ(At(12, 23, 0).SymbolCode, 0);
  EXPECT_EQ(At(10, 23, 0).DegreeBit, 1);
}

TEST_F(EraserTest, NumberedNoteGoesWithItsMarkAndTheCellBelow) {
  Key(7);
  Key(33);
  ASSERT_TRUE(EnterNote(10, 17, 0));
  ScoreGrid.At(10, 18, 0).SymbolCode = 7;
  DeleteAtCell(10, 17, 0);
  for (int slot : {16, 17, 18}) EXPECT_EQ(At(10, slot, 0).SymbolCode, 0) << slot;
  Undo();
  EXPECT_EQ(At(10, 16, 0).SymbolCode, 60);
  EXPECT_EQ(At(10, 17, 0).DegreeBit, 4);
  EXPECT_EQ(At(10, 18, 0).SymbolCode, 7);
}

// The mark's line covers its slot and the one below from the column
// before to the column after: the eraser clears those six cells, in one
// undo step.
TEST_F(EraserTest, OctaveLineMarkTakesTheCellsItsLineCoversAndCanBeUndone) {
  ScoreGrid.At(10, 16, 0).SymbolCode = 127;
  ScoreGrid.At(11, 17, 0).SymbolCode = -1;  // a note beside the mark
  ScoreGrid.At(11, 17, 0).DegreeBit = 1;
  ScoreGrid.At(9, 16, 0).SymbolCode = 127;
  ScoreGrid.At(12, 16, 0).SymbolCode = 127;  // beyond the line
  DeleteAtCell(10, 16, 0);
  EXPECT_EQ(At(10, 16, 0).SymbolCode, 0);
  EXPECT_EQ(At(11, 17, 0).SymbolCode, 0);
  EXPECT_EQ(At(9, 16, 0).SymbolCode, 0);
  EXPECT_EQ(At(12, 16, 0).SymbolCode, 127);
  Undo();
  EXPECT_EQ(At(10, 16, 0).SymbolCode, 127);
  EXPECT_EQ(At(11, 17, 0).DegreeBit, 1);
  EXPECT_EQ(At(9, 16, 0).SymbolCode, 127);
}

// The stages run one after the other: a note erased beside a bar line
// leaves the stage that takes the dots of the note to its left still to
// run, and one undo brings both back.
TEST_F(EraserTest, EveryStageRunsOnWhatTheOneBeforeLeft) {
  Settings[si::VoiceCount] = 1;
  PutSymbol(ScoreGrid.At(20, kSlotBarLine, 0), 4, 20, 0);
  StaffNote(20, 24, 0);
  StaffNote(19, 24, 0);
  ScoreGrid.At(19, 24, 0).DotCount = 1;
  DeleteAtCell(20, 24, 0);
  EXPECT_EQ(At(20, 24, 0).SymbolCode, 0);
  EXPECT_EQ(At(19, 24, 0).DotCount, 0);
  EXPECT_EQ(At(20, kSlotBarLine, 0).SymbolCode, 4);
  Undo();
  EXPECT_EQ(At(20, 24, 0).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(19, 24, 0).DotCount, 1);
}

TEST_F(EraserTest, BarLineGoesFromEveryRowOfTheSystemInOneStep) {
  Settings[si::VoiceCount] = 4;
  for (int row = 0; row < 8; ++row) PutSymbol(ScoreGrid.At(20, kSlotBarLine, row), 4, 20, row);
  DeleteAtCell(20, 30, 2);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(At(20, kSlotBarLine, row).SymbolCode, 0) << row;
  for (int row = 4; row < 8; ++row) EXPECT_EQ(At(20, kSlotBarLine, row).SymbolCode, 4) << row;
  Undo();
  for (int row = 0; row < 4; ++row) EXPECT_EQ(At(20, kSlotBarLine, row).SymbolCode, 4) << row;
  EXPECT_TRUE(dialogs::Asked().empty());
}

TEST_F(EraserTest, NothingToEraseChangesNothingAndWarnsOutsideTheRow) {
  Settings[si::VoiceCount] = 1;
  PutSymbol(ScoreGrid.At(20, kSlotBarLine, 0), 4, 20, 0);
  const int undoPos = Settings.Int(si::UndoPos);

  DeleteAtCell(30, 20, 0);  // empty cell inside the row: silent
  EXPECT_TRUE(dialogs::Asked().empty());

  dialogs::QueueMsgBoxAnswer(vbOK);
  DeleteAtCell(20, 40, 0);  // above slot 33 of a bar column with nothing near
  EXPECT_EQ(At(20, kSlotBarLine, 0).SymbolCode, 4);
  ASSERT_EQ(dialogs::Asked().size(), 1u);

  EXPECT_EQ(Settings.Int(si::UndoPos), undoPos) << "no step opened";
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
}

TEST_F(EraserTest, EmptyStepDoesNotHideTheEditsBelowIt) {
  Key(31);
  ASSERT_TRUE(EnterNote(10, 23, 0));
  BeginUndoStep();  // an edit that then changed nothing
  Undo();
  EXPECT_EQ(At(10, 23, 0).SymbolCode, 0);
}

}  // namespace
}  // namespace lor
