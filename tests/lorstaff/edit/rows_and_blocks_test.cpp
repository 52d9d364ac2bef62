// Lorstaff's visible rows and block delete: hidden rows leave the row map
// and count into their system's run, the row-settings mode shows them
// again, every shown row takes its height; a marked block is emptied as
// one undo step, keeping bar-line columns of a one-voice copy.
#include <gtest/gtest.h>

#include "core/Occupancy.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Undo.h"
#include "edit/BlockEdit.h"
#include "edit/ToolbarCommand.h"
#include "edit/UndoCommands.h"
#include "marks/BarGroupSpans.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

class StaffRowsAndBlocksTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    InitUndoStacks();
    Settings[si::VoiceCount] = 2;
  }
};

TEST_F(StaffRowsAndBlocksTest, HiddenRowsLeaveTheMapAndEveryShownRowTakesItsHeight) {
  RowInfo[1].RowKind = 1;
  RowInfo[2].ExtraHeight = 300;
  RebuildVisibleRowMap();
  EXPECT_EQ(GridRowOfDisplayRow(0), 0);
  EXPECT_EQ(GridRowOfDisplayRow(1), 2);
  EXPECT_EQ(GridRowOfDisplayRow(2), 3);
  EXPECT_EQ(DisplayRowOfGridRow(1), 0) << "a hidden row goes with the shown row before it";
  for (int position : {0, 1, 2}) EXPECT_EQ(RowInfo[position].SystemRowCount, 3) << position;
  EXPECT_EQ(RowInfo[2].SystemRowIndex, 2);
  ApplyDefaultLineHeights();
  EXPECT_EQ(RowInfo[2].RowHeight, 300 + RowSpacing);
  EXPECT_EQ(RowInfo[3].RowHeight, RowSpacing);

  Settings[si::LineSettingsMode] = 1;
  RebuildVisibleRowMap();
  for (int position : {0, 1, 2, 3}) EXPECT_EQ(GridRowOfDisplayRow(position), position);
  EXPECT_EQ(RowInfo[1].SystemRowCount, 2);
}

// The row-property key: on it shows every row; off it hides the other
// rows again and the player's page following starts afresh.
TEST_F(StaffRowsAndBlocksTest, LeavingTheRowPropertyModeResetsThePageFollowing) {
  Settings[si::LineSettingsMode] = 0;
  SavedBarDrawRow() = 7;
  ToolbarCommand("a58", 2);
  EXPECT_EQ(Settings.Int(si::LineSettingsMode), 1);
  EXPECT_EQ(SavedBarDrawRow(), 7) << "turning the mode on keeps the count";
  ToolbarCommand("a58", 2);
  EXPECT_EQ(Settings.Int(si::LineSettingsMode), 0);
  EXPECT_EQ(SavedBarDrawRow(), -1);
  JoinedBarGroupState = BarGroupState{};
}

TEST_F(StaffRowsAndBlocksTest, AMarkedBlockIsEmptiedAsOneUndoStep) {
  auto put = [](int column, int slot, std::int16_t code) {
    ScoreCell& cell = ScoreGrid(column, slot, 0);
    PutSymbol(cell, code, column, 0);
    cell.ValueCode = 12;
    cell.AccidentalCode = 1;
    cell.CellText = "~圆滑头~";
  };
  put(10, 20, kCodeStaffNote);
  put(11, 24, kCodeStaffNote);
  put(20, kSlotBarLine, 4);
  put(30, 22, kCodeStaffNote);
  for (int column : {10, 11, 20}) ScoreGrid(column, kSlotBlockMark, 0).SymbolCode = 1;
  const CellGrid before = ScoreGrid;
  Settings[si::BlockMarked] = 1;
  Settings[si::CopyVoiceScope] = 2;

  DeleteMarkedBlock();
  for (int column : {10, 11}) {
    EXPECT_EQ(OccupancyOf(column, 0), 0) << column;
    EXPECT_EQ(ScoreGrid.Get(column, kSlotBlockMark, 0).SymbolCode, 0) << column;
  }
  EXPECT_EQ(ScoreGrid.Get(10, 20, 0).SymbolCode, 0);
  EXPECT_TRUE(ScoreGrid.Get(10, 20, 0).CellText.empty());
  EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, 0).SymbolCode, 4) << "a one-voice copy keeps bar-line columns";
  EXPECT_EQ(ScoreGrid.Get(20, kSlotBlockMark, 0).SymbolCode, 1);
  EXPECT_EQ(ScoreGrid.Get(30, 22, 0).SymbolCode, kCodeStaffNote);

  Undo();
  for (int column : {10, 11, 20, 30})
    for (int slot = kSlotFirstMusic; slot <= kSlotBlockMark; ++slot)
      ASSERT_EQ(ScoreGrid.Get(column, slot, 0), before.Get(column, slot, 0)) << column << ", " << slot;
}

}  // namespace
}  // namespace lor
