// Lorstaff's automatic re-layout of a long melody: every note stays in its
// bar in its order with its value, and the bars fall on the same rows on
// every run.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "core/Undo.h"
#include "marks/BarLines.h"
#include "marks/MarksHooks.h"
#include "marks/Reflow.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

constexpr std::int16_t kNumberedNote = -1;

class StaffReflowTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    InitUndoStacks();
    saved_ = MarksHooks;
    MarksHooks.RedrawPage = nullptr;
    Settings[si::MeterNumerator] = 4;
    Settings[si::MeterDenominator] = 4;
    Settings[si::BarsPerLine] = 0;
    AddBarLines();
  }
  void TearDown() override {
    MarksHooks = saved_;
    StaffScoreTest::TearDown();
  }

  // The duration line Lorstaff's numbered entry writes under a note of the
  // value: none for a quarter.
  static std::int16_t DurationLine(std::uint8_t value) {
    switch (value) {
      case 24: return 64;
      case 6: return 67;
      case 3: return 69;
      default: return 0;
    }
  }
  static std::uint8_t ValueOfLine(std::int16_t line) {
    switch (line) {
      case 64: return 24;
      case 67: return 6;
      case 69: return 3;
      default: return 12;
    }
  }
  static bool IsNote(std::int16_t code) { return code == kNumberedNote || (code >= 1 && code <= 3); }

  // 32 bars of 4/4, each a different mix of values, written cramped: one
  // column apart from the start of the bar (the row's first note column or
  // the column after a bar line within the row).
  static void WriteMelody() {
    const std::vector<std::vector<std::uint8_t>> bars = {
        {12, 12, 12, 12}, {24, 24, 12, 6}, {6, 6}, {24, 24, 24, 24, 12, 12}, {3}, {12, 24, 24, 6}};
    int bar = 0;
    for (int row = 0; bar < 32; ++row) {
      for (int start = FirstNoteColumn; start < ColumnCount - 1 && bar < 32; ++start) {
        if (start != FirstNoteColumn && ScoreGrid.Get(start - 1, kSlotBarLine, row).SymbolCode != kCodeBarLine) continue;
        int column = start;
        for (std::uint8_t value : bars[static_cast<std::size_t>(bar % bars.size())]) {
          PutSymbol(ScoreGrid(column, 23, row), kNumberedNote, column, row);
          ScoreGrid(column, 24, row).SymbolCode = DurationLine(value);
          ++column;
        }
        ++bar;
      }
    }
  }

  // Each note in reading order: its bar (counted from the first bar line),
  // its slot and value.
  static std::vector<std::tuple<int, int, int>> NotesByBar() {
    std::vector<std::tuple<int, int, int>> notes;
    int bar = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
        if (ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode == kCodeBarLine) ++bar;
        for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
          if (IsNote(ScoreGrid.Get(c, s, row).SymbolCode))
            notes.emplace_back(bar, s, ValueOfLine(ScoreGrid.Get(c, s + 1, row).SymbolCode));
      }
    return notes;
  }
  // The row and column of every bar line in reading order.
  static std::vector<std::pair<int, int>> BarPlaces() {
    std::vector<std::pair<int, int>> places;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c)
        if (ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode == kCodeBarLine) places.emplace_back(row, c);
    return places;
  }

 private:
  MarksHookSet saved_;
};

TEST_F(StaffReflowTest, ALongMelodyKeepsEveryNoteAndLandsOnTheSameRowsEveryRun) {
  WriteMelody();
  const auto notes = NotesByBar();
  ASSERT_EQ(std::get<0>(notes.back()), 31);

  ASSERT_TRUE(ReflowScore());
  EXPECT_EQ(NotesByBar(), notes);
  for (int c : {4, 8, 12}) EXPECT_TRUE(IsNote(ScoreGrid.Get(c, 23, 0).SymbolCode)) << "quarters four columns apart";
  const auto places = BarPlaces();
  for (std::size_t k = 1; k < 32 && k < places.size(); ++k) {
    const auto [row, column] = places[k];
    const auto [previousRow, previousColumn] = places[k - 1];
    if (row == previousRow) {
      EXPECT_GE(column - previousColumn, BarColumnStep) << "bar " << k << " is at least a bar wide";
    }
  }

  ASSERT_TRUE(ReflowScore());
  EXPECT_EQ(NotesByBar(), notes);
  EXPECT_EQ(BarPlaces(), places) << "a second run changes nothing";

  ResetScore();
  AddBarLines();
  WriteMelody();
  ASSERT_TRUE(ReflowScore());
  EXPECT_EQ(BarPlaces(), places) << "the same melody is laid out the same way";
}

}  // namespace
}  // namespace lor
