// Lorstaff's accidentals and eraser: the accidental goes on the note at or
// right of the click and counts in its column, the eraser's removals
// are undone step by step, and a numbered chord note goes without the
// cells above and below it.
#include <gtest/gtest.h>

#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "core/Undo.h"
#include "edit/NoteMarks.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

class StaffNoteMarksTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    InitUndoStacks();
  }
  static void Put(int column, int slot, int code, int row = 0) {
    PutSymbol(ScoreGrid.At(column, slot, row), static_cast<std::int16_t>(code), column, row);
    ScoreGrid.At(column, slot, row).ValueCode = 12;
  }
  static const ScoreCell& At(int column, int slot, int row = 0) { return ScoreGrid.Get(column, slot, row); }
  static void Accidental(int column, int slot, int code) {
    BeginUndoStep();
    SetNoteAccidental(column, slot, 0, code);
  }
};

TEST_F(StaffNoteMarksTest, AnAccidentalGoesOnTheNoteAtOrRightOfTheClickAndIsOverwritten) {
  Put(10, 21, kCodeStaffNote);
  Accidental(9, 21, 1);
  EXPECT_EQ(At(10, 21).AccidentalCode, 1);
  Accidental(10, 21, 3);
  EXPECT_EQ(At(10, 21).AccidentalCode, 3) << "a natural replaces the sharp";
  EXPECT_EQ(OccupancyOf(10, 0), 3) << "each accidental counts in the column";
  Accidental(7, 21, -1);
  EXPECT_EQ(At(8, 21).AccidentalCode, 0);
  EXPECT_EQ(At(7, 21).SymbolCode, 0);

  // The click that found no note left no step behind.
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(At(10, 21).AccidentalCode, 1);
  EXPECT_EQ(OccupancyOf(10, 0), 2);
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(At(10, 21).AccidentalCode, 0);
  EXPECT_EQ(OccupancyOf(10, 0), 1);
}

TEST_F(StaffNoteMarksTest, TheEraserTakesDotsAccidentalsAndBarLinesBackOnUndo) {
  Settings[si::VoiceCount] = 2;
  Put(10, 21, kCodeStaffNote);
  ScoreGrid.At(10, 21, 0).DotCount = 1;
  ScoreGrid.At(10, 21, 0).AccidentalCode = -1;
  for (int row : {0, 1}) Put(14, kSlotBarLine, kCodeBarLine, row);

  EXPECT_EQ(DeleteAtCell(11, 21, 0), 1);
  EXPECT_EQ(At(10, 21).DotCount, 0);
  EXPECT_EQ(DeleteAtCell(9, 21, 0), 1);
  EXPECT_EQ(At(10, 21).AccidentalCode, 0);
  EXPECT_EQ(DeleteAtCell(14, 22, 1), 1);  // an empty place between the lines
  for (int row : {0, 1}) {
    EXPECT_EQ(At(14, kSlotBarLine, row).SymbolCode, 0) << row;
    EXPECT_EQ(OccupancyOf(14, row), 0) << row;
  }
  EXPECT_TRUE(dialogs::Asked().empty());

  ASSERT_TRUE(UndoLastStep());
  for (int row : {0, 1}) EXPECT_EQ(At(14, kSlotBarLine, row).SymbolCode, kCodeBarLine) << row;
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(At(10, 21).AccidentalCode, -1);
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(At(10, 21).DotCount, 1);
}

TEST_F(StaffNoteMarksTest, ANumberedChordNoteGoesAloneAndAnEmptyPlaceOffTheStaffIsExplained) {
  Put(10, 17, kCodeNumberedNote);
  Put(10, 16, 60);  // its octave mark
  Put(10, 18, 64);  // its duration line
  DeleteAtCell(10, 17, 0);
  EXPECT_EQ(At(10, 17).SymbolCode, 0);
  EXPECT_EQ(At(10, 16).SymbolCode, 60);
  EXPECT_EQ(At(10, 18).SymbolCode, 64);
  EXPECT_EQ(OccupancyOf(10, 0), 2);
  EXPECT_TRUE(dialogs::Asked().empty());

  DeleteAtCell(20, 10, 0);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, "如果有些符号无法删除，可能是行距过小发生交错，请将行距拉大后删除。详情请见说明书");
}

}  // namespace
}  // namespace lor
