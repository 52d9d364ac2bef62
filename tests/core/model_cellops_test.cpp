/*
 * Checks the operations on score cells, namely clearing, copying, setting a chord's duration and
 * finding a numbered chord, along with the slot, bit and file helpers. The cell tests share the
 * global ScoreGrid, which SetUp creates anew so that none sees another's cells. SetChordDuration
 * also reports through the global SaveUndoCell hook, which TearDown resets because the test's
 * lambda refers to a local that is gone by then.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/CellOps.h"
#include "core/CoreHooks.h"
#include "core/ScoreGrid.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

class CellOpsTest : public ::testing::Test {
 protected:
  void SetUp() override { ScoreGrid.Create(0, 59, 32); }
  void TearDown() override { Hooks.SaveUndoCell = nullptr; }

  static ScoreCell& Note(int column, int slot, int row, int voiceMode) {
    ScoreCell& c = ScoreGrid.At(column, slot, row);
    c.SymbolCode = -1;
    c.DegreeBit = 1;
    c.ValueCode = 12;
    c.VoiceMode = static_cast<std::uint8_t>(voiceMode);
    return c;
  }
};

// A field added to ScoreCell belongs here too: left at its default, it would compare equal even if
// a copy or a clear missed it.
ScoreCell FullCell() {
  ScoreCell c;
  c.TupletNumber = 3;
  c.SymbolCode = 4;
  c.DegreeBit = 8;
  c.MidiKey = 60;
  c.PlayLength = 7;  // a bar cell's bar number
  c.SoundLength = 400;
  c.Velocity = 2;
  c.CellText = "~U~";
  c.AccidentalCode = -1;
  c.ValueCode = 24;
  c.ExtraValue = 9;
  c.BeamRole = 1;
  c.StemFlag = 1;
  c.DotCount = 2;
  c.VoiceMode = 3;
  c.CrossRowMark = 101;
  c.BeamLineOffset = -1;
  c.ArcFlags = 1;
  c.ColumnOffsetX = 0.5f;
  c.SpareByte = 1;
  return c;
}

TEST_F(CellOpsTest, ClearCellKeepsOnlyTheCompiledFields) {
  ScoreGrid.At(10, 45, 0) = FullCell();
  ClearCell(10, 45, 0);
  ScoreCell expected;
  // These four values are FullCell's own; comparing whole cells also shows that the other fields
  // went back to their defaults.
  expected.MidiKey = 60;
  expected.PlayLength = 7;
  expected.SoundLength = 400;
  expected.Velocity = 2;
  EXPECT_EQ(ScoreGrid.Get(10, 45, 0), expected);
}

// The drop moves a symbol by copying it and clearing the source: nothing
// of it may stay behind, nothing of the target's old content may stay.
TEST_F(CellOpsTest, CopyCellCopiesEveryField) {
  ScoreGrid.At(5, 23, 0) = FullCell();
  ScoreCell& target = ScoreGrid.At(6, 17, 1);
  target.TupletNumber = 5;
  target.StemFlag = 2;
  target.MidiKey = 70;
  target.CrossRowMark = 99;
  // The target's column, slot and row come first, then the source's.
  CopyCell(6, 17, 1, 5, 23, 0);
  EXPECT_EQ(ScoreGrid.Get(6, 17, 1), FullCell());
}

TEST_F(CellOpsTest, SetChordDurationChangesOnlyNotesOfTheVoiceModeAndRecordsThem) {
  Note(8, 23, 2, 0);
  Note(8, 17, 2, 0);
  Note(8, 11, 2, 1);                             // another melody of the chord
  ScoreGrid.At(8, 29, 2).SymbolCode = 58;        // an octave mark is no note
  ScoreGrid.At(8, 5, 2).SymbolCode = 5;          // a staff note counts
  std::vector<int> recorded;
  Hooks.SaveUndoCell = [&](int c, int s, int r) {
    EXPECT_EQ(c, 8);
    EXPECT_EQ(r, 2);
    // Recorded before the change.
    EXPECT_EQ(ScoreGrid.Get(c, s, r).ValueCode, s == 5 ? 0 : 12);
    recorded.push_back(s);
  };
  SetChordDuration(8, 999, 2, 0, 24, 1);
  // Slot 11 is missing for its voice mode 1 and slot 29 for its octave mark; the rest are recorded
  // in rising slot order.
  EXPECT_EQ(recorded, (std::vector<int>{5, 17, 23}));
  for (int s : {5, 17, 23}) {
    EXPECT_EQ(ScoreGrid.Get(8, s, 2).ValueCode, 24);
    EXPECT_EQ(ScoreGrid.Get(8, s, 2).DotCount, 1);
  }
  EXPECT_EQ(ScoreGrid.Get(8, 11, 2).ValueCode, 12);
  EXPECT_EQ(ScoreGrid.Get(8, 29, 2).ValueCode, 0);
}

TEST_F(CellOpsTest, HasNumberedChordNeedsTwoNumberedNotes) {
  Note(9, 23, 0, 0);
  ScoreGrid.At(9, 17, 0).SymbolCode = 5;
  EXPECT_EQ(HasNumberedChord(9, 0, 0), 0);
  // The staff note in slot 17 did not count, so this second numbered note is what makes the chord.
  Note(9, -1, 0, 0);
  EXPECT_EQ(HasNumberedChord(9, 0, 0), 1);
}

TEST(CellHelpersTest, SnapToNoteSlot) {
  struct Case {
    int slot, expected;
  };
  // Note slots lie six apart from -1 to 23. Slots 1 to 6 go to 5 and 7 to 12 to 11, while 19 and
  // above stay at 23.
  for (Case c : {Case{-3, -1}, Case{0, -1}, Case{1, 5}, Case{6, 5}, Case{7, 11}, Case{12, 11}, Case{13, 17},
                 Case{18, 17}, Case{19, 23}, Case{44, 23}})
    EXPECT_EQ(SnapToNoteSlot(c.slot), c.expected) << c.slot;
}

TEST(CellHelpersTest, BitTestAndBitSet) {
  EXPECT_EQ(BitSet(5, 0, 0), 4);
  EXPECT_EQ(BitSet(4, 0, 1), 5);
  // Any nonzero value sets the bit, here 4 + 128 = 132.
  EXPECT_EQ(BitSet(4, 7, -1), 132);
  EXPECT_EQ(BitTest(4, 2), 1);
  EXPECT_EQ(BitTest(4, 0), 0);
  EXPECT_EQ(BitTest(128, 7), 1);
}

TEST(CellHelpersTest, FileExistsOnlyForReadableFiles) {
  const test::TempFolder folder("lor_fileexists");
  const auto& dir = folder.path();
  const auto file = dir / "setup.tmp";
  std::ofstream(file) << "x";
  EXPECT_EQ(FileExists(file.string()), 1);
  std::filesystem::remove(file);
  EXPECT_EQ(FileExists(file.string()), 0);
  EXPECT_EQ(FileExists(""), 0);
  EXPECT_EQ(FileExists(dir.string()), 0);
  // A pipe is no file and is not opened, which would wait for a writer.
  const auto pipe = dir / "pipe.tmp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ::alarm(60);
  // If this call blocked on the pipe, the alarm would end the program after 60 seconds instead of
  // leaving it hanging.
  EXPECT_EQ(FileExists(pipe.string()), 0);
  ::alarm(0);
}

}  // namespace
}  // namespace lor
