#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <span>
#include <string>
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
// the user wrote in keeps its bars, and bars not added automatically
// change nothing. The option of the spacing stays the user's.
TEST_F(BarLinesTest, EmptyRowsFollowTheMetre) {
  Settings[si::BarsPerLine] = 0;
  AddBarLines();
  Note(5, 2);
  Settings[si::MeterNumerator] = 2;
  Settings[si::MeterDenominator] = 4;
  FitEmptyRowsToMetre();
  EXPECT_EQ(Settings.Int(si::BarsPerLine), 0);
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
  EXPECT_EQ(BarColumns(0), (std::vector<int>{29, 56})) << "two bars of 5/4";
  Settings[si::BarsPerLine] = -1;
  Settings[si::MeterNumerator] = 4;
  FitEmptyRowsToMetre();
  EXPECT_EQ(BarColumns(0), (std::vector<int>{29, 56}));
}

// Every metre the voice window offers, x/1 to x/16, gives a new score's
// empty rows bars of its own width: each bar has a column for every
// sixteenth it holds and its bar line, the line is shared evenly by as
// many such bars as fit (the last closing the line), and a bar longer than
// a line runs over the lines it needs, its bar line closing the last.
TEST_F(BarLinesTest, ReadyMadeBarsHaveTheWidthOfEveryMetre) {
  const int line = ColumnCount - 1 - FirstColumn;
  for (int denominator = 1; denominator <= 16; ++denominator) {
    for (int numerator = 1; numerator <= 16; ++numerator) {
      SCOPED_TRACE(std::to_string(numerator) + "/" + std::to_string(denominator));
      ResetScore();
      ForgetMetreSpacing();
      Settings[si::BarsPerLine] = 0;
      Settings[si::MeterNumerator] = static_cast<float>(numerator);
      Settings[si::MeterDenominator] = static_cast<float>(denominator);
      FitEmptyRowsToMetre();
      const double quarters = numerator * 4.0 / denominator;
      if (quarters == 4 || quarters == 3 || quarters == 2) continue;  // the options' own spacings, above
      const int needed = static_cast<int>(std::ceil(quarters * 4)) + 1;
      if (needed > line) {
        // One bar over the lines it needs: only the last of them has a bar
        // line, at its end.
        const int lines = (needed + line - 1) / line;
        for (int system = 0; system < 2 * lines; ++system) {
          const std::vector<int> expected =
              (system + 1) % lines == 0 ? std::vector<int>{ColumnCount - 1} : std::vector<int>{};
          EXPECT_EQ(BarColumns(system), expected) << "system " << system;
        }
        continue;
      }
      const std::vector<int> bars = BarColumns(0);
      ASSERT_FALSE(bars.empty());
      EXPECT_EQ(bars.back(), ColumnCount - 1) << "the last bar closes the line";
      EXPECT_EQ(static_cast<int>(bars.size()), line / needed) << "as many bars as fit";
      int before = FirstColumn, widest = 0, narrowest = line;
      for (const int bar : bars) {
        EXPECT_GE(bar - before, needed) << "the bar closed at column " << bar;
        widest = std::max(widest, bar - before);
        narrowest = std::min(narrowest, bar - before);
        before = bar;
      }
      EXPECT_LE(widest - narrowest, 1) << "bars share the line evenly";
      EXPECT_EQ(BarColumns(15), bars) << "every empty row alike";
    }
  }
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

// The bar searches and the bar's staff notes against a plain reading of
// every cell, on rows of random bar codes, symbols and notes: a row as wide
// as the standard one and a wide one whose last column lies inside the grid.
TEST_F(BarLinesTest, BarBoundsAndNotesMatchAPlainReadingOfEveryCell) {
  auto holdsBarCode = [](int c, int row) {
    for (int s = kSlotFirstMusic; s <= kSlotBarLine; ++s)
      if (ScoreGrid.InRange(c, s, row) && EndsBar(ScoreGrid.Get(c, s, row).SymbolCode)) return true;
    return false;
  };
  auto examined = [](int c, int row) { return c == FirstColumn || OccupancyOf(c, row) != 0; };
  auto plainStart = [&](int column, int row) {
    for (int i = column; i >= column - 35; --i) {
      if (i < FirstColumn) return FirstNoteColumn;
      if (i > ColumnCount) return column;
      if ((i == FirstColumn || holdsBarCode(i, row)) && examined(i, row)) return i;
    }
    return column;
  };
  auto plainEnd = [&](int column, int row) {
    for (int i = column; i <= column + 35; ++i) {
      if (i > ColumnCount) return ColumnCount;
      if (i < FirstColumn) return column;
      if ((i == ColumnCount || holdsBarCode(i, row)) && examined(i, row)) return i;
    }
    return column;
  };
  auto plainNotes = [](int first, int last, int row) {
    std::vector<BarStaffNote> notes;
    for (int c = first; c <= last; ++c)
      for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
        if (ScoreGrid.InRange(c, s, row) && ScoreGrid.Get(c, s, row).SymbolCode == kCodeStaffNote)
          notes.push_back({c, s, ScoreGrid.Get(c, s, row).VoiceMode, OccupancyOf(c, row) != 0});
    return notes;
  };
  auto same = [](std::span<const BarStaffNote> a, const std::vector<BarStaffNote>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const BarStaffNote& x, const BarStaffNote& y) {
      return x.column == y.column && x.slot == y.slot && x.voiceMode == y.voiceMode && x.occupied == y.occupied;
    });
  };
  struct KeptColumnCount {
    int kept = ColumnCount;
    ~KeptColumnCount() { ColumnCount = kept; }
  } keptColumnCount;
  std::mt19937 random(7);
  for (const int width : {57, 200}) {
    ResetScore();
    if (width != 57) {
      ColumnCount = width;
      ScoreGrid.Create(FirstColumn - 2, width + 40, 8);
    }
    for (int row = 0; row < 8; ++row) {
      // From rows without bars, where the searches run their full reach, to
      // rows dense with them.
      const unsigned bars = std::array<unsigned, 4>{0, 2, 5, 10}[static_cast<std::size_t>(row % 4)];
      for (int c = FirstColumn; c <= ColumnCount; ++c) {
        const unsigned pick = random() % 100;
        if (pick < bars) Put(c, kSlotBarLine, row, kCodeBarLine);
        else if (pick < bars + 1) Put(c, 23, row, static_cast<std::int16_t>(241 + random() % 12));
        else if (pick < bars + 2) ScoreGrid.At(c, kSlotBarLine, row).SymbolCode = kCodeBarLine;  // not counted in
        else if (pick < 30) Put(c, static_cast<int>(random() % 30), row, kCodeStaffNote).VoiceMode = static_cast<std::uint8_t>(random() % 7);
        else if (pick < 33) ScoreGrid.At(c, 5, row).SymbolCode = kCodeStaffNote;  // a column counting nothing
      }
      for (int column = ScoreGrid.ColLo(); column <= ScoreGrid.ColHi(); ++column) {
        const int start = plainStart(column, row), end = plainEnd(column, row);
        ASSERT_EQ(FindBarStart(column, 23, row), start) << "width " << width << " row " << row << " column " << column;
        ASSERT_EQ(FindBarEnd(column, 23, row), end) << "width " << width << " row " << row << " column " << column;
        ASSERT_TRUE(same(StaffNotesBetween(start, end, row), plainNotes(start, end, row))) << "column " << column;
        const RememberedBar bar(column, row);
        ASSERT_TRUE(same(StaffNotesBetween(start, end, row), plainNotes(start, end, row))) << "column " << column;
        ASSERT_TRUE(same(StaffNotesBetween(column, end, row), plainNotes(column, end, row))) << "column " << column;
        ASSERT_TRUE(same(StaffNotesBetween(start, column, row), plainNotes(start, column, row))) << "column " << column;
        ASSERT_TRUE(same(StaffNotesBetween(start - 3, column, row), plainNotes(start - 3, column, row))) << "column " << column;
      }
    }
  }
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
