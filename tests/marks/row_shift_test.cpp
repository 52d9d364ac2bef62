/*
 * Shifts the symbols of one row a slot up or down and checks what moves, what stays and when the
 * user is asked. The hooks count undo steps and redraws and gather the cells saved for undo, so a
 * shift is judged by these as well as by the grid. An answer to a message box must be queued
 * before the shift that asks.
 */
#include <set>
#include <tuple>

#include "MarksFixture.h"
#include "marks/MarksTexts.h"
#include "marks/RowShift.h"

namespace lor {
namespace {

class RowShiftTest : public MarksTest {
 protected:
  void SetUp() override {
    MarksTest::SetUp();
    MarksHooks.BeginUndoStep = [this] { ++steps; };
    Hooks.SaveUndoCell = [this](int c, int s, int r) { recorded.insert({c, s, r}); };
    MarksHooks.RedrawPage = [this] { ++redraws; };
  }
  int steps = 0;
  int redraws = 0;
  std::set<std::tuple<int, int, int>> recorded;
};

TEST_F(RowShiftTest, NotesMoveWithTheirFieldsAndTheShiftIsOneUndoStep) {
  ScoreCell& n = Note(10, 1, 24);
  n.DotCount = 1;
  n.AccidentalCode = -1;
  n.CrossRowMark = 99;
  Put(10, kSlotBarLine, 1, kCodeBarLine);
  Put(FirstColumn, 5, 1, 19);  // the row head stays

  ShiftRowsUp(1);
  const ScoreCell& up = ScoreGrid.Get(10, 22, 1);
  EXPECT_EQ(up.SymbolCode, -1);
  EXPECT_EQ(up.ValueCode, 24);
  EXPECT_EQ(up.DotCount, 1);
  EXPECT_EQ(up.AccidentalCode, -1);
  EXPECT_EQ(up.CrossRowMark, 99);
  EXPECT_EQ(ScoreGrid.Get(10, 23, 1).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(10, kSlotBarLine, 1).SymbolCode, kCodeBarLine);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, 1).SymbolCode, 19);
  EXPECT_EQ(steps, 1);
  // Both the slot entered and the slot left must be saved, as the shift changes the two of them.
  EXPECT_TRUE(recorded.count({10, 22, 1}) && recorded.count({10, 23, 1}));
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(Settings[si::ScoreModified], 1);

  // Two shifts take the note from slot 22 to 24, past its first slot 23; the occupancy of 2 is the
  // note plus the bar line that stayed.
  ShiftRowsDown(1);
  ShiftRowsDown(1);
  EXPECT_EQ(ScoreGrid.Get(10, 24, 1).ValueCode, 24);
  EXPECT_EQ(OccupancyOf(10, 1), 2);
  EXPECT_TRUE(dialogs::Asked().empty());
}

TEST_F(RowShiftTest, PushingASymbolOffTheEdgeAsksFirst) {
  // Slots -3 and 44 are the two edges, so each direction has one symbol to lose.
  Put(7, -3, 0, 20);
  Put(8, 44, 0, 20);

  dialogs::QueueMsgBoxAnswer(vbNo);
  ShiftRowsUp(0);
  EXPECT_EQ(ScoreGrid.Get(7, -3, 0).SymbolCode, 20);
  EXPECT_EQ(steps, 0);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].style, 308);

  dialogs::QueueMsgBoxAnswer(vbYes);
  ShiftRowsUp(0);
  EXPECT_EQ(ScoreGrid.Get(7, -3, 0).SymbolCode, 0);
  EXPECT_EQ(OccupancyOf(7, 0), 0);  // the column counts as empty now
  EXPECT_EQ(ScoreGrid.Get(8, 43, 0).SymbolCode, 20);

  ShiftRowsDown(0);  // slot 43 to 44: nothing at the edge
  EXPECT_EQ(dialogs::Asked().size(), 2u);
  dialogs::QueueMsgBoxAnswer(vbYes);
  ShiftRowsDown(0);
  EXPECT_EQ(OccupancyOf(8, 0), 0);
}

}  // namespace
}  // namespace lor
