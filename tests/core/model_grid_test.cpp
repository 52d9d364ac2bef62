#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreHooks.h"
#include "core/GridGrowth.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/Settings.h"

namespace lor {
namespace {

TEST(ScoreGridTest, CreateGivesTheRangesAndEmptyCells) {
  CellGrid g;
  g.Create(0, 59, 32);
  EXPECT_EQ(g.ColLo(), 0);
  EXPECT_EQ(g.ColHi(), 59);
  EXPECT_EQ(g.SlotLo(), -4);
  EXPECT_EQ(g.SlotHi(), 57);
  EXPECT_EQ(g.RowLo(), -15);
  EXPECT_EQ(g.RowHi(), 32);
  for (int r : {-15, 0, 32})
    for (int s : {-4, 23, 57})
      for (int c : {0, 30, 59}) EXPECT_EQ(g.Get(c, s, r), ScoreCell{});
}

TEST(ScoreGridTest, IndicesOutsideTheGridAreRejected) {
  CellGrid g;
  g.Create(0, 59, 32);
  struct Case {
    int c, s, r;
  };
  for (Case k : {Case{-1, 0, 0}, Case{60, 0, 0}, Case{0, -5, 0}, Case{0, 58, 0}, Case{0, 0, -16}, Case{0, 0, 33}}) {
    EXPECT_FALSE(g.InRange(k.c, k.s, k.r));
    EXPECT_THROW(g.At(k.c, k.s, k.r), std::out_of_range);
    EXPECT_THROW(g.Get(k.c, k.s, k.r), std::out_of_range);
  }
}

TEST(ScoreGridTest, GrowingKeepsEveryFieldOfTheExistingRows) {
  CellGrid g;
  g.Create(0, 59, 32);
  ScoreCell& note = g.At(3, 23, 32);
  note.SymbolCode = -1;
  note.DegreeBit = 4;
  note.ValueCode = 24;
  note.MidiKey = 64;        // compiled fields survive growth too
  note.PlayLength = 300.5f;
  note.SoundLength = 260;
  note.Velocity = 90;
  note.CellText = "~延音头~0007~";
  note.CrossRowMark = 99;
  note.ColumnOffsetX = 0.25f;
  const ScoreCell before = note;
  g.At(59, -4, -15).SymbolCode = 7;

  g.ResizeRows(32 + CellGrid::kGrowthRows);
  EXPECT_EQ(g.RowHi(), 48);
  EXPECT_EQ(g.Get(3, 23, 32), before);
  EXPECT_EQ(g.Get(59, -4, -15).SymbolCode, 7);
  EXPECT_EQ(g.Get(3, 23, 48), ScoreCell{});
  g.At(3, 23, 48).SymbolCode = 5;  // the new rows are writable
  EXPECT_EQ(g.Get(3, 23, 48).SymbolCode, 5);
}

TEST(ScoreGridTest, RecreatingEmptiesEverything) {
  CellGrid g;
  g.Create(0, 59, 40);
  g.At(5, 5, 5).CellText = "x";
  g.Create(0, 59, 32);
  EXPECT_EQ(g.RowHi(), 32);
  EXPECT_EQ(g.Get(5, 5, 5), ScoreCell{});
  EXPECT_FALSE(g.LineStored(5, 5));
  // Lines given up are used again; they must come back empty.
  for (int r = 0; r <= 32; ++r) EXPECT_EQ(g.At(5, 5, r), ScoreCell{}) << r;
}

TEST(ScoreGridTest, LinesOfADroppedGridComeBackEmpty) {
  {
    CellGrid old;
    old.Create(0, 59, 40);
    for (int r = 0; r <= 40; ++r) old.At(7, 23, r) = ScoreCell{.CellText = "旧", .SymbolCode = -1};
    CellGrid moved = std::move(old);
    moved.ResizeRows(10);  // rows 11..40 give up their lines here
  }
  CellGrid fresh;
  fresh.Create(0, 59, 40);
  for (int r = 0; r <= 40; ++r) EXPECT_EQ(fresh.At(7, 23, r), ScoreCell{}) << r;
}

// A line keeps the columns written into it; when it is cleared or used
// again, every column of every width must read as empty and be handed out
// empty for writing, the columns sharing a mark bit on wide grids, the last
// column, and many lines of a width going to the pool and back included.
TEST(ScoreGridTest, WrittenColumnsComeBackEmptyAtEveryWidth) {
  const std::string longText(40, 'x');  // kept outside the cell
  for (const int cols : {60, 64, 65, 130, 200, 40000}) {
    const int lastColumn = cols - 1;
    const std::vector<int> columns = {0, 1, 2, 62, 63, 64, 65, 129, cols / 2, lastColumn - 1, lastColumn};
    const int rows = cols < 1000 ? 700 : 3;
    CellGrid g;
    g.Create(0, lastColumn, rows);
    for (int r = 0; r <= rows; ++r)
      for (const int c : columns)
        if (c <= lastColumn) g.At(c, 23, r) = ScoreCell{.CellText = longText, .SymbolCode = 5, .SpareByte = 1};
    CellGrid copy = g;
    g.ClearRow(1);
    for (int c = 0; c <= lastColumn; ++c) ASSERT_EQ(g.Get(c, 23, 1), ScoreCell{}) << cols << " " << c;
    for (const int c : columns) {
      if (c > lastColumn) continue;
      ASSERT_EQ(g.At(c, 23, 1), ScoreCell{}) << cols << " " << c;
    }
    EXPECT_EQ(copy.Get(lastColumn, 23, 1).CellText, longText);
    g.Create(0, lastColumn, rows);
    copy = CellGrid{};
    for (int r = 0; r <= rows; ++r) g.At(0, 23, r);  // takes the lines given up
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= lastColumn; ++c) ASSERT_EQ(g.Get(c, 23, r), ScoreCell{}) << cols << " " << r << " " << c;
    for (int r = 0; r <= rows; ++r) {
      for (const int c : columns) {
        if (c > lastColumn) continue;
        ASSERT_EQ(g.At(c, 23, r), ScoreCell{}) << cols << " " << r << " " << c;
      }
    }
  }
}

// Rows dropped by shrinking give their cells back to the grid, which hands
// them out again when the rows come back: they must read empty, come back
// empty for writing, and never be shared with a row that stayed.
TEST(ScoreGridTest, RowsDroppedAndGrownAgainComeBackEmptyAndShareNothing) {
  const std::string longText(40, 'y');
  const std::vector<int> columns = {0, 3, 7, 8, 30, 59};
  CellGrid g;
  g.Create(0, 59, 40);
  auto fill = [&](int fromRow) {
    for (int r = fromRow; r <= 40; ++r)
      for (const int slot : {5, 23, 46})
        for (const int c : columns) g.At(c, slot, r) = ScoreCell{.CellText = longText, .SymbolCode = static_cast<std::int16_t>(r)};
  };
  fill(0);
  g.ResizeRows(10);
  g.ResizeRows(40);
  for (int r = 11; r <= 40; ++r) {
    EXPECT_FALSE(g.LineStored(23, r)) << r;
    for (int c = 0; c <= 59; ++c) ASSERT_EQ(g.Get(c, 23, r), ScoreCell{}) << r << " " << c;
    EXPECT_EQ(g.At(1, 23, r), ScoreCell{}) << r;  // a column next to old ones, in the group they had
  }
  fill(11);
  for (int r = 0; r <= 40; ++r)
    for (const int slot : {5, 23, 46})
      for (const int c : columns) {
        ASSERT_EQ(g.Get(c, slot, r).SymbolCode, r) << slot << " " << c;
        ASSERT_EQ(g.Get(c, slot, r).CellText, longText);
      }
}

// The bits of a range of columns are those of each column in it, at widths
// where columns share bits, for ranges running off either side.
TEST(ScoreGridTest, ColumnBitsOfARangeAreThoseOfItsColumns) {
  for (const int cols : {60, 64, 65, 130, 4000}) {
    CellGrid g;
    g.Create(-2, cols - 3, 0);
    const int lo = g.ColLo(), hi = g.ColHi();
    for (const int first : {lo - 5, lo, lo + 1, cols / 2, hi})
      for (const int last : {lo - 1, lo, cols / 2 + 1, hi - 1, hi, hi + 7}) {
        std::uint64_t expected = 0;
        for (int c = std::max(first, lo); c <= std::min(last, hi); ++c) expected |= g.ColumnBit(c);
        EXPECT_EQ(g.ColumnBits(first, last), expected) << cols << " " << first << ".." << last;
      }
  }
}

TEST(ScoreGridTest, ReadsNeverStoreALineButWritesDo) {
  CellGrid g;
  g.Create(0, 59, 32);
  (void)g.Get(10, 45, 3);
  EXPECT_FALSE(g.LineStored(45, 3));
  g.At(10, 45, 3).SymbolCode = 4;
  EXPECT_TRUE(g.LineStored(45, 3));
  EXPECT_FALSE(g.LineStored(45, 4));
  g.ClearRow(3);
  EXPECT_EQ(g.Get(10, 45, 3), ScoreCell{});
}

TEST(ScoreGridTest, CopiesAreIndependent) {
  CellGrid g;
  g.Create(0, 59, 32);
  g.At(4, 11, 2).CellText = "歌";
  CellGrid copy = g;
  copy.At(4, 11, 2).CellText = "词";
  EXPECT_EQ(g.Get(4, 11, 2).CellText, "歌");
  EXPECT_EQ(copy.Get(4, 11, 2).CellText, "词");
}

TEST(GrowScoreToRowTest, GrowsTheGridAndTheScrollRangeKeepingCells) {
  ScoreGrid.Create(0, 59, 32);
  Settings[si::LastRow] = 15;
  Settings[si::FirstShownRow] = 4;
  ScoreGrid.At(3, 45, 15).SymbolCode = 4;
  int scrollValue = -1, scrollMax = -1;
  Hooks.SetScoreScroll = [&](int value, int max) {
    scrollValue = value;
    scrollMax = max;
  };
  GrowScoreToRow(100);
  EXPECT_EQ(Settings[si::LastRow], 100);
  EXPECT_EQ(ScoreGrid.RowHi(), 116);
  EXPECT_EQ(scrollValue, 4);
  EXPECT_EQ(scrollMax, 99);
  EXPECT_EQ(ScoreGrid.Get(3, 45, 15).SymbolCode, 4);

  EXPECT_THROW(GrowScoreToRow(kMaxLastRow + 1), std::out_of_range);
  EXPECT_EQ(ScoreGrid.RowHi(), 116);  // a refused growth changes nothing
  EXPECT_EQ(Settings[si::LastRow], 100);
  Hooks = CoreHooks{};
}

TEST(GrowScoreBy16RowsTest, GrowsAPageAtATimeUpToTheLimit) {
  ScoreGrid.Create(0, 59, 32);
  Settings[si::LastRow] = 15;
  Settings[si::FirstShownRow] = 12;
  ScoreGrid.At(30, 46, 32).SymbolCode = 2;
  int scrollMax = -1;
  Hooks.SetScoreScroll = [&](int, int max) { scrollMax = max; };
  ASSERT_TRUE(GrowScoreBy16Rows());
  EXPECT_EQ(Settings[si::LastRow], 31);
  EXPECT_EQ(scrollMax, 32);
  EXPECT_EQ(ScoreGrid.RowHi(), 48);
  EXPECT_EQ(ScoreGrid.Get(30, 46, 32).SymbolCode, 2);

  Settings[si::LastRow] = static_cast<float>(kMaxLastRow - 15);
  EXPECT_FALSE(GrowScoreBy16Rows());
  EXPECT_EQ(Settings[si::LastRow], kMaxLastRow - 15);
  EXPECT_EQ(ScoreGrid.RowHi(), 48);
  Hooks = CoreHooks{};
}

}  // namespace
}  // namespace lor
