#include <vector>

#include "core/BarBounds.h"
#include "core/ProgramState.h"
#include "core/SettingsSet.h"
#include "marks/BarLines.h"
#include "tests/marks/MarksFixture.h"

namespace lor {

namespace {

std::vector<int> BarColumns(int row) {
  std::vector<int> columns;
  for (int c = FirstColumn; c <= ColumnCount; ++c)
    if (ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode == kCodeBarLine) columns.push_back(c);
  return columns;
}

using BarLinesTest = MarksTest;

TEST_F(BarLinesTest, SpacingFollowsTheBarsPerLineChoice) {
  struct Case {
    int choice;
    int spacing;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {0, 18, {20, 38, 56}},
      {1, 14, {14, 28, 42, 56}},
      {2, 9, {11, 20, 29, 38, 47, 56}},
  };
  for (const Case& k : cases) {
    ResetScore();
    Settings[si::BarsPerLine] = static_cast<float>(k.choice);
    AddBarLines();
    EXPECT_EQ(BarColumnStep, k.spacing) << "choice " << k.choice;
    for (int row : {0, 15}) {
      EXPECT_EQ(BarColumns(row), k.columns) << "choice " << k.choice << " row " << row;
      for (int c : k.columns) EXPECT_EQ(OccupancyOf(c, row), 1);
    }
  }
}

TEST_F(BarLinesTest, RowsWithSymbolsStopTheirSystemAndARerunAddsNothing) {
  Settings[si::VoiceCount] = 2;
  Settings[si::BarsPerLine] = 0;
  Note(5, 1);  // system 0: its second voice holds a note
  Note(5, 2);  // system 1: its first voice holds a note
  AddBarLines();
  EXPECT_EQ(BarColumns(0), (std::vector<int>{20, 38, 56}));
  EXPECT_TRUE(BarColumns(1).empty());
  EXPECT_TRUE(BarColumns(2).empty());
  EXPECT_TRUE(BarColumns(3).empty());
  EXPECT_EQ(BarColumns(4), (std::vector<int>{20, 38, 56}));

  AddBarLines();
  EXPECT_EQ(OccupancyOf(20, 0), 1);
  EXPECT_EQ(OccupancyOf(20, 4), 1);
}

// A new metre gives the rows the program filled its own bar lines; a row
// the user wrote in keeps its bars, and a metre of no fitting spacing or
// bars not added automatically change nothing.
TEST_F(BarLinesTest, EmptyRowsFollowTheMetre) {
  Settings[si::BarsPerLine] = 0;
  AddBarLines();
  Note(5, 2);
  Settings[si::MeterNumerator] = 2;
  Settings[si::MeterDenominator] = 4;
  FitEmptyRowsToMetre();
  EXPECT_EQ(Settings.Int(si::BarsPerLine), 2);
  for (int row : {0, 1, 15}) {
    EXPECT_EQ(BarColumns(row), (std::vector<int>{11, 20, 29, 38, 47, 56})) << row;
    EXPECT_EQ(OccupancyOf(38, row), 1) << row;
    EXPECT_EQ(OccupancyOf(56, row), 1) << row;
  }
  EXPECT_EQ(BarColumns(2), (std::vector<int>{20, 38, 56})) << "the user's row";

  Settings[si::MeterNumerator] = 3;
  FitEmptyRowsToMetre();
  EXPECT_EQ(BarColumns(0), (std::vector<int>{14, 28, 42, 56}));
  Settings[si::MeterNumerator] = 5;
  FitEmptyRowsToMetre();
  EXPECT_EQ(BarColumns(0), (std::vector<int>{14, 28, 42, 56}));
  Settings[si::BarsPerLine] = -1;
  Settings[si::MeterNumerator] = 4;
  FitEmptyRowsToMetre();
  EXPECT_EQ(BarColumns(0), (std::vector<int>{14, 28, 42, 56}));
}

TEST_F(BarLinesTest, NoAutomaticBarsKeepsScoreAndSpacing) {
  BarColumnStep = 14;
  Settings[si::BarsPerLine] = -1;
  AddBarLines();
  EXPECT_EQ(BarColumnStep, 14);
  EXPECT_TRUE(BarColumns(0).empty());
}

TEST_F(BarLinesTest, BarBoundsAroundAColumn) {
  Settings[si::BarsPerLine] = 0;
  AddBarLines();
  ScoreGrid.ClearRow(3);
  Put(50, kSlotBarLine, 3, 242);  // row 3: a repeat end at 50, nothing else
  struct Case {
    int row, column, start, end;
  };
  const Case cases[] = {
      {0, 25, 20, 38}, {0, 20, 20, 20}, {0, 3, 2, 20},  {0, 50, 38, 56},
      {1, 4, 2, 20},   {3, 5, 2, 5},    {3, 30, 2, 50}, {3, 52, 50, 57},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(FindBarStart(k.column, 23, k.row), k.start) << "row " << k.row << " column " << k.column;
    EXPECT_EQ(FindBarEnd(k.column, 23, k.row), k.end) << "row " << k.row << " column " << k.column;
  }
  // A bar remembered for one column answers for it alone: the others, in
  // nested scopes or not, are searched, and nothing is remembered after.
  for (const Case& k : cases) {
    const RememberedBar bar(k.column, k.row);
    EXPECT_EQ(bar.Start(), k.start);
    EXPECT_EQ(bar.End(), k.end);
    for (const Case& other : cases) {
      const RememberedBar inner(other.column, other.row);
      EXPECT_EQ(FindBarStart(k.column, 23, k.row), k.start) << "row " << k.row << " column " << k.column;
      EXPECT_EQ(FindBarEnd(other.column, 23, other.row), other.end) << "row " << other.row << " column " << other.column;
    }
  }
  {
    const RememberedBar bar(30, 3);
    Put(40, 23, 3, 241);  // a bar code in a music slot
  }
  EXPECT_EQ(FindBarStart(45, 23, 3), 40);
  EXPECT_EQ(FindBarEnd(30, 23, 3), 40);
}

TEST_F(BarLinesTest, ResetRemovesBarCellsAndUndoHistory) {
  int ringsMade = 0;
  bool undoOn = true, redoOn = true;
  Hooks.RecreateUndoRings = [&] { ++ringsMade; };
  Hooks.SetUndoRedoEnabled = [&](bool u, bool r) {
    undoOn = u;
    redoOn = r;
  };
  Settings[si::BarsPerLine] = 0;
  AddBarLines();
  Note(20, 0);  // shares its column with a bar line
  Settings[si::BlockMarked] = 1;
  ScoreGrid.At(10, kSlotBlockMark, 4).SymbolCode = 1;

  ResetUndoAndBarCells();

  EXPECT_EQ(ringsMade, 1);
  EXPECT_FALSE(undoOn);
  EXPECT_FALSE(redoOn);
  for (int row = 0; row <= 15; ++row) EXPECT_TRUE(BarColumns(row).empty()) << row;
  EXPECT_EQ(OccupancyOf(38, 0), 0);
  EXPECT_EQ(OccupancyOf(20, 0), 1);
  EXPECT_EQ(ScoreGrid.Get(20, 23, 0).SymbolCode, -1);
  EXPECT_EQ(Settings[si::ScoreModified], 1);
  EXPECT_EQ(Settings[si::BlockMarked], 0);
  EXPECT_EQ(ScoreGrid.Get(10, kSlotBlockMark, 4).SymbolCode, 0);
}

TEST_F(BarLinesTest, NumberingFollowsTheLastVoiceOfEachSystem) {
  Settings[si::VoiceCount] = 2;
  Put(20, kSlotBarLine, 0, kCodeBarLine);  // first voice only: not numbered
  Put(30, kSlotBarLine, 0, kCodeBarLine);
  Put(30, kSlotBarLine, 1, kCodeBarLine);
  Put(10, kSlotBarLine, 3, kCodeBarLine);
  Put(10, kSlotBarLine, 2, kCodeBarLine);
  for (int redraw = 0; redraw < 2; ++redraw) {
    Settings[si::BarCounter] = 0;
    NumberBars();
    EXPECT_EQ(Settings[si::BarCounter], 2);
    EXPECT_EQ(OccupancyOf(FirstColumn, 0), 1);
  }
  EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, 0).PlayLength, 0);
  EXPECT_EQ(ScoreGrid.Get(30, kSlotBarLine, 0).PlayLength, 1);
  EXPECT_EQ(ScoreGrid.Get(10, kSlotBarLine, 2).PlayLength, 2);
  EXPECT_EQ(SettingsSet[2].BarColumn, 10);
  EXPECT_EQ(SettingsSet[2].BarRow, 2);
}

TEST_F(BarLinesTest, BarsBeyondTheSettingsTableAreNumberedButLeaveItAlone) {
  // 94 rows of 54 bar lines: 5,076 bars.
  const int lastRow = 93;
  Settings[si::LastRow] = lastRow;
  ScoreGrid.ResizeRows(lastRow + 17);
  SettingsSet[5000].SetActive = 1;
  for (int row = 0; row <= lastRow; ++row)
    for (int c = FirstNoteColumn; c < ColumnCount; ++c) Put(c, kSlotBarLine, row, kCodeBarLine);
  Settings[si::BarCounter] = 0;
  NumberBars();
  EXPECT_EQ(Settings[si::BarCounter], 94 * 54);
  EXPECT_EQ(ScoreGrid.Get(ColumnCount - 1, kSlotBarLine, lastRow).PlayLength, 94 * 54);
  EXPECT_EQ(SettingsSet[5000].SetActive, 1);
  EXPECT_EQ(SettingsSet[5000].BarRow, 5000 / 54);
}

}  // namespace
}  // namespace lor
