// Lorstaff's voice layout: converting the voices per system keeps every
// note cell with every field and each staff's own clef and key, added
// staves take the top staff's head; deleting a voice moves whole rows up,
// empties the rows left over, and moves the later voices' settings down.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "core/Occupancy.h"
#include "core/RowContents.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/SettingsSet.h"
#include "marks/BarLines.h"
#include "marks/KeyTables.h"
#include "marks/VoiceLayout.h"
#include "platform/Dialogs.h"
#include "render/VisibleRows.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

// Every staff note, whole: (row, column, slot) -> the cell.
using Cells = std::map<std::tuple<int, int, int>, ScoreCell>;

Cells NotesOfScore() {
  Cells notes;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c)
        if (ScoreGrid.Get(c, s, row).SymbolCode == kCodeStaffNote) notes[{row, c, s}] = ScoreGrid.Get(c, s, row);
  return notes;
}

// The notes as they stand after every row moved by rowOf.
template <typename RowOf>
Cells Moved(const Cells& before, RowOf rowOf) {
  Cells after;
  for (const auto& [key, cell] : before) {
    const auto [row, c, s] = key;
    after[{rowOf(row), c, s}] = cell;
  }
  return after;
}

class StaffVoiceLayoutTest : public StaffScoreTest {
 protected:
  // A note with every field its own in each row up to the last, and each
  // row's head cell with the voice's clef and a key.
  static void FillEveryRow(int voices) {
    Settings[si::VoiceCount] = static_cast<float>(voices);
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
      const int column = FirstNoteColumn + 1 + row % 30;
      ScoreCell& note = ScoreGrid(column, 10 + row % 20, row);
      note.SymbolCode = kCodeStaffNote;
      note.ValueCode = static_cast<std::uint8_t>(row % 2 ? 24 : 12);
      note.AccidentalCode = static_cast<std::int16_t>(row % 3 - 1);
      note.VoiceMode = static_cast<std::uint8_t>(row % 3);
      note.StemFlag = 1;
      note.BeamRole = static_cast<std::uint8_t>(row % 4);
      note.TupletNumber = 3;
      note.DotCount = 1;
      note.CellText = "~圆滑头~" + std::to_string(row);
      ScoreGrid(column, kSlotOccupancy, row).SymbolCode += 1;
      Head(row, row % voices == 0 ? 0 : 2, row % voices == 0 ? 2 : -1);
    }
  }
  static void Head(int row, int clef, int sharps) {
    ScoreCell& head = ScoreGrid(FirstColumn, kHeadCellSlot, row);
    head.SymbolCode = kCodeKeySignature;
    head.DegreeBit = static_cast<std::uint8_t>(clef);
    head.AccidentalCode = static_cast<std::int16_t>(sharps);
  }
  static const ScoreCell& HeadOf(int row) { return ScoreGrid.Get(FirstColumn, kHeadCellSlot, row); }
};

TEST_F(StaffVoiceLayoutTest, ConvertingToMoreStavesAndBackKeepsEveryNoteCellByCell) {
  Settings[si::VoiceCount] = 2;
  Settings[si::BarsPerLine] = 0;
  AddBarLines();
  FillEveryRow(2);
  const Cells start = NotesOfScore();
  ASSERT_EQ(start.size(), 16u);

  ASSERT_TRUE(ConvertVoiceLayout(2, 3));
  EXPECT_EQ(Settings.Int(si::LastRow) % 16, 15) << "whole pages of rows";
  EXPECT_EQ(NotesOfScore(), Moved(start, [](int row) { return row / 2 * 3 + row % 2; }));
  for (int system : {0, 7}) {
    EXPECT_EQ(HeadOf(system * 3 + 1).DegreeBit, 2) << "the second staff keeps its bass clef";
    EXPECT_EQ(HeadOf(system * 3 + 1).AccidentalCode, -1);
    EXPECT_EQ(HeadOf(system * 3 + 2).DegreeBit, 0) << "the added staff takes the top staff's head";
    EXPECT_EQ(HeadOf(system * 3 + 2).AccidentalCode, 2);
    EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, system * 3 + 2).SymbolCode, kCodeBarLine);
  }

  // The added staves hold nothing but bar lines and heads: nothing is asked.
  ASSERT_TRUE(ConvertVoiceLayout(3, 2));
  EXPECT_TRUE(dialogs::Asked().empty());
  EXPECT_EQ(NotesOfScore(), start);
  EXPECT_EQ(HeadOf(1).DegreeBit, 2);
}

TEST_F(StaffVoiceLayoutTest, OneStaffToThreeAndBackKeepsTheLastSystem) {
  FillEveryRow(1);
  const Cells start = NotesOfScore();
  ASSERT_TRUE(ConvertVoiceLayout(1, 3));
  EXPECT_EQ(Settings.Int(si::LastRow), 47);
  EXPECT_EQ(NotesOfScore(), Moved(start, [](int row) { return row * 3; }));
  ASSERT_TRUE(ConvertVoiceLayout(3, 1));
  EXPECT_EQ(NotesOfScore(), start);
  EXPECT_EQ(Settings.Int(si::LastRow), 15);
}

TEST_F(StaffVoiceLayoutTest, DeletingAVoiceMovesWholeRowsAndTheLaterVoicesSettings) {
  FillEveryRow(3);
  LyricsOfRow(4) = "第四行";
  RowInfo[4].RowLabel = "四";
  // Row 1 is hidden, so the line-settings window's line 1 shows row 2.
  RowInfo[1].RowKind = 1;
  RebuildVisibleRowMap();
  for (int v = 0; v < 3; ++v) {
    Settings[si::VoiceProgram + v] = static_cast<float>(10 + v);
    Settings[si::BeatAccent + v] = static_cast<float>(100 + v);
  }
  SettingsSet[40].SetActive = 1;
  SettingsSet[40].SetVolume = {70, 71, 72};
  SettingsSet[40].SetBeatAccent = {1, 2, 3};
  SettingsSet[40].DrumKey(20, 2) = 42;
  const Cells start = NotesOfScore();

  CompactRowsForVoices(1);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  Cells kept;
  for (const auto& [key, cell] : start)
    if (std::get<0>(key) % 3 != 2) kept[key] = cell;
  EXPECT_EQ(NotesOfScore(), Moved(kept, [](int row) { return row / 3 * 2 + row % 3; }));
  EXPECT_EQ(LyricsOfRow(3), "第四行");
  EXPECT_EQ(RowInfo[3].RowLabel, "四");
  EXPECT_EQ(RowInfo[1].RowKind, 1);
  EXPECT_EQ(HeadOf(1).DegreeBit, 2);
  for (int row = 11; row <= 15; ++row) EXPECT_FALSE(RowHoldsAnySymbol(row)) << "row " << row << " is left empty";
  EXPECT_TRUE(LyricsOfRow(4).empty());

  EXPECT_EQ(Settings[si::VoiceProgram + 1], 11);
  EXPECT_EQ(Settings[si::BeatAccent + 2], 102) << "beat accents are per beat";
  EXPECT_EQ(SettingsSet[40].SetVolume[2], 0);
  EXPECT_EQ(SettingsSet[40].SetBeatAccent[2], 3);
  EXPECT_EQ(SettingsSet[40].DrumKey(20, 2), 0);
}

TEST_F(StaffVoiceLayoutTest, BarsAreNumberedByTheBottomStaffAndPastTheTableSelectNoEntry) {
  Settings[si::VoiceCount] = 2;
  Settings[si::BarsPerLine] = 0;
  AddBarLines();  // bar lines in columns 20, 38 and 56 of every staff
  PutSymbol(ScoreGrid(30, kSlotBarLine, 0), kCodeBarLine, 30, 0);  // the top staff alone
  SettingsSet[2].SetActive = 1;
  Settings[si::BarCounter] = 0;
  NumberBars();
  Settings[si::BarCounter] = 0;
  NumberBars();
  EXPECT_EQ(OccupancyOf(FirstColumn, 0), 1) << "the start marker is counted once";
  EXPECT_EQ(ScoreGrid.Get(38, kSlotBarLine, 0).PlayLength, 2);
  EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, 3).PlayLength, 4) << "the second system goes on from the first";
  EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, 2).PlayLength, 4) << "every staff of a system shows the number";
  EXPECT_EQ(ScoreGrid.Get(30, kSlotBarLine, 0).PlayLength, 0) << "a bar line of the top staff alone is no bar";
  EXPECT_EQ(SettingsSet[3].InheritFrom, 2);

  Settings[si::BarCounter] = SettingsSetTable::kLast - 1;
  NumberBars();
  EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, 1).PlayLength, SettingsSetTable::kLast);
  EXPECT_EQ(ScoreGrid.Get(38, kSlotBarLine, 1).PlayLength, SettingsSetTable::kLast + 1);
}

}  // namespace
}  // namespace lor
