/*
 * Arms a tool by key or setting, clicks on the score, and reads the grid back to see which cells
 * changed. Undo checks how clicks are grouped into steps, and dialogs::Asked shows which clicks
 * raised a warning.
 */
#include "core/ScoreGrid.h"
#include "edit/EditorUi.h"
#include "edit/UndoCommands.h"
#include "tests/edit/PlaceFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class PlaceRegionTest : public PlaceTest {
 protected:
  static void Note(int key, int column) {
    Key(key);
    Click(column, 23);
  }
  // Gives 0 for a column without a note, which the shift checks rely on.
  static int Degree(int column) { return ScoreGrid.Get(column, 23, 0).DegreeBit; }
};

TEST_F(PlaceRegionTest, InsertAndDeleteInAllVoicesShiftByTheCountAndUndo) {
  Note(31, 5);
  Note(32, 8);
  Settings[si::InsertDeleteCount] = 2;
  Settings[989] = 1;
  // Inserting two columns at 5 moves the notes from 5 and 8 to 7 and 10.
  Click(5, 23);
  EXPECT_EQ(Degree(5), 0);
  EXPECT_EQ(Degree(7), 1);
  EXPECT_EQ(Degree(10), 2);
  Click(5, 23);  // the mode stays armed
  EXPECT_EQ(Degree(9), 1);
  Undo();
  EXPECT_EQ(Degree(7), 1);
  EXPECT_EQ(Degree(9), 0);

  Settings[989] = 0;
  Settings[987] = 1;
  // Deleting two columns at 5 brings the notes from 7 and 10 back to 5 and 8.
  Click(5, 23);
  EXPECT_EQ(Degree(5), 1);
  EXPECT_EQ(Degree(8), 2);
}

TEST_F(PlaceRegionTest, MarkEraserTakesTheArcTextAndTheOctaveMarkAsPartOfTheOpenStep) {
  Note(31, 5);
  Note(31, 7);
  Key(39);
  Click(5, 23);
  Click(7, 23);
  ScoreGrid(7, 22, 0).SymbolCode = 60;
  Key(18);
  // Both eraser clicks join this step, so the single Undo below restores the arc text and the
  // octave mark together.
  BeginUndoStep();
  Click(7, 23);
  EXPECT_EQ(At(7, 23).CellText, "");
  EXPECT_EQ(At(7, 23).SymbolCode, kCodeNumberedNote);
  // The click lands one slot beside the mark at 22 and still erases it.
  Click(7, 21);
  EXPECT_EQ(At(7, 22).SymbolCode, 0);
  Undo();
  EXPECT_EQ(At(7, 23).CellText, "延音尾");
  EXPECT_EQ(At(7, 22).SymbolCode, 60);
}

TEST_F(PlaceRegionTest, VoltaEndsLandInSlot16EitherWayAndTheFirstClickUndoesCleanly) {
  EditorUi.JumpRoute = [] { return std::string("1."); };
  Key(74);
  Click(12, 30);
  EXPECT_EQ(At(12, 16).SymbolCode, 34);
  Undo();
  EXPECT_EQ(At(12, 16).SymbolCode, 0);
  EXPECT_EQ(At(12, kSlotOccupancy).SymbolCode, 0);

  Key(74);
  Click(12, 30);
  // The second click lies left of the first, so column 6 takes the start code 34 and column 12
  // changes from 34 to the end code 35.
  Click(6, 28);
  EXPECT_EQ(At(6, 16).SymbolCode, 34);
  EXPECT_EQ(At(12, 16).SymbolCode, 35);
  EXPECT_EQ(Settings.Int(si::VoltaMode), 0);
}

TEST_F(PlaceRegionTest, DotAfterANoteIsCheckedAndALooseOneWarns) {
  Settings[si::AutoGroupOff] = 0;
  Note(31, 5);
  Key(15);
  Click(6, 23);
  EXPECT_EQ(At(6, 23).SymbolCode, 7);
  EXPECT_TRUE(dialogs::Asked().empty());
  Click(10, 23);
  EXPECT_EQ(At(10, 23).SymbolCode, 7);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  // Slot 22 is not a chord slot, so no dot is written there.
  Click(12, 22);
  EXPECT_EQ(At(12, 22).SymbolCode, 0);
}

TEST_F(PlaceRegionTest, SharpOutsideTheChordSlotsWarnsAndIsWrittenAnyway) {
  Key(45);
  Click(8, 22);
  EXPECT_EQ(At(8, 22).SymbolCode, 8);
  EXPECT_EQ(dialogs::Asked().size(), 1u);
  Key(45);
  Click(10, 23);
  EXPECT_EQ(At(10, 23).SymbolCode, 8);
  // The list of dialogs accumulates, so a count still at one means the click in a chord slot
  // raised none.
  EXPECT_EQ(dialogs::Asked().size(), 1u);
}

}  // namespace
}  // namespace lor
