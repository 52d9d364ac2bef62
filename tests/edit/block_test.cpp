/*
 * Exercises marking, copying, pasting and deleting a block of columns by sending keys and score
 * clicks, then reading the grid. Notes go in first, a block key arms the marking, two clicks set
 * its corners, and a further key acts on the marked columns. The steps share the grid and the
 * settings, so their order matters.
 */
#include <gtest/gtest.h>

#include "core/EditCopy.h"
#include "core/ScoreGrid.h"
#include "edit/BlockEdit.h"
#include "edit/UndoCommands.h"
#include "tests/edit/PlaceFixture.h"

namespace lor {
namespace {

class BlockTest : public PlaceTest {
 protected:
  static void BlockKey(int n) {
    Key(n);
    RunBlockKey(n);
  }
  // do re at columns 5, 6; mi at 10 and fa at 12.
  void Music() {
    // Each pair is a key and a column; keys 31 to 34 leave degree bits 1, 2, 4 and 8.
    const int notes[][2] = {{31, 5}, {32, 6}, {33, 10}, {34, 12}};
    for (const auto& n : notes) {
      Key(n[0]);
      Click(n[1], 23);
    }
  }
  static int Degree(int column) { return ScoreGrid.Get(column, 23, 0).DegreeBit; }
};

TEST_F(BlockTest, CopiedColumnsPastedLaterShiftTheMusicRightAndUndoRestores) {
  Music();
  BlockKey(25);
  // The end corner is the column after the block; corners in either order.
  Click(7, 23);
  Click(5, 23);
  EXPECT_EQ(Settings.Int(si::BlockMarked), 1);
  EXPECT_EQ(ScoreGrid.Get(5, kSlotBlockMark, 0).SymbolCode, 1);
  EXPECT_EQ(ScoreGrid.Get(6, kSlotBlockMark, 0).SymbolCode, 1);
  EXPECT_EQ(ScoreGrid.Get(7, kSlotBlockMark, 0).SymbolCode, 0);

  BlockKey(49);
  Click(10, 23);
  EXPECT_EQ(Settings.Int(si::PasteMode), 0);
  EXPECT_EQ(Degree(5), 1);
  EXPECT_EQ(Degree(6), 2);
  // The two pasted columns take 10 and 11, so the note at 10 moves to 12 and the one at 12 to 14.
  EXPECT_EQ(Degree(10), 1);
  EXPECT_EQ(Degree(11), 2);
  EXPECT_EQ(Degree(12), 4);
  EXPECT_EQ(Degree(14), 8);

  Undo();
  EXPECT_EQ(Degree(10), 4);
  EXPECT_EQ(Degree(11), 0);
  EXPECT_EQ(Degree(12), 8);
  EXPECT_EQ(Degree(14), 0);
}

TEST_F(BlockTest, BlockDeleteEmptiesTheMarkedColumnsAsOneUndoStep) {
  Music();
  BlockKey(25);
  Click(5, 23);
  Click(7, 23);
  ScoreGrid(6, 23, 0).ValueCode = 24;
  Key(19);
  RunBlockKey(19);
  for (int c : {5, 6}) {
    EXPECT_EQ(ScoreGrid.Get(c, 23, 0).SymbolCode, 0) << c;
    EXPECT_EQ(ScoreGrid.Get(c, kSlotOccupancy, 0).SymbolCode, 0) << c;
    EXPECT_EQ(ScoreGrid.Get(c, kSlotBlockMark, 0).SymbolCode, 0) << c;
  }
  // Deleting clears the symbol but leaves the cell's value code, set by hand above.
  EXPECT_EQ(ScoreGrid.Get(6, 23, 0).ValueCode, 24);
  EXPECT_EQ(Degree(10), 4);
  Undo();
  EXPECT_EQ(Degree(5), 1);
  EXPECT_EQ(Degree(6), 2);
  EXPECT_EQ(ScoreGrid.Get(5, kSlotOccupancy, 0).SymbolCode, 1);
}

TEST_F(BlockTest, OneVoiceDeleteKeepsBarColumnsAndPasteOfTheWrongKindDoesNothing) {
  Music();
  ScoreGrid(7, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
  BlockKey(26);
  Click(5, 23);
  Click(11, 23);
  RunBlockKey(19);
  EXPECT_EQ(ScoreGrid.Get(7, kSlotBarLine, 0).SymbolCode, kCodeBarLine);
  // The bar line column lies inside the block and keeps its mark, while the note at 10 goes.
  EXPECT_EQ(ScoreGrid.Get(7, kSlotBlockMark, 0).SymbolCode, 1);
  EXPECT_EQ(Degree(10), 0);
  // A one-voice block does not paste with the all-voice key.
  BlockKey(49);
  Click(20, 23);
  // The refused click still ends paste mode and releases the button.
  EXPECT_EQ(Settings.Int(si::PasteMode), 0);
  EXPECT_FALSE(ToolbarButtonPressed(49));
  EXPECT_EQ(Degree(20), 0);
}

}  // namespace
}  // namespace lor
