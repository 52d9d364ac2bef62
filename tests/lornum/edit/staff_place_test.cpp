// Staff voices of a numbered score written with the mouse: the staff-note
// tool's clicks, the bar check and beams per beat, undo step by step, and
// random edits undone back to the saved bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/UndoCommands.h"
#include "platform/AtomicFile.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

constexpr int kEighthKey = -4;

class StaffPlaceTest : public PlaceTest {
 protected:
  void SetUp() override {
    VoiceNotation.fill(2);
    PlaceTest::SetUp();
    MakeStaffScore();
    Settings[si::MeterNumerator] = 4;
    Settings[si::MeterDenominator] = 4;
    Settings[si::AutoBarCheckOff] = 0;
    EditorUi.SetStatusText = [this](int panel, const std::string& text) {
      if (panel == 1) status = text;
    };
    // The bar ends at column 15.
    ScoreGrid(15, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
  }
  void TearDown() override {
    PlaceTest::TearDown();
    VoiceNotation.fill(1);
  }
  std::string status;
};

TEST_F(StaffPlaceTest, ABarOfEighthsBeamsPerBeatAndUndoTakesBackExactlyTheLastClick) {
  SetHeadCell(0, 0, 1);  // treble clef, G major
  Key(kEighthKey);
  ASSERT_EQ(CurrentTool, 5);
  const int slots[] = {19, 21, 23, 25, 27, 25, 23, 19};
  const int keys[] = {78, 74, 71, 67, 64, 67, 71, 78};
  for (int i = 0; i < 8; ++i) {
    Click(3 + i, slots[i]);
    EXPECT_EQ(LastNoteOnKey(), keys[i]) << i;
  }
  for (int i = 0; i < 8; ++i) {
    const ScoreCell& cell = At(3 + i, slots[i]);
    EXPECT_EQ(cell.SymbolCode, kCodeStaffNote) << i;
    EXPECT_EQ(cell.ValueCode, 24) << i;
    EXPECT_EQ(cell.BeamRole, i % 2 == 0 ? 1 : 3) << i;
    EXPECT_EQ(At(3 + i, kSlotOccupancy).SymbolCode, 1) << i;
  }
  EXPECT_EQ(status, "本小节时值已经标准");

  Undo();
  EXPECT_EQ(At(10, 19).SymbolCode, 0);
  EXPECT_EQ(At(10, kSlotOccupancy).SymbolCode, 0);
  EXPECT_EQ(At(9, 23).BeamRole, 0) << "the last beat is no longer complete";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(3 + i, slots[i]).BeamRole, i % 2 == 0 ? 1 : 3) << i;
}

TEST_F(StaffPlaceTest, AChordWithASecondKeepsBothHeads) {
  Key(kEighthKey);
  Click(5, 23);
  Click(5, 24);
  EXPECT_EQ(At(5, 23).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(5, 24).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(5, kSlotOccupancy).SymbolCode, 2);
  Undo();
  EXPECT_EQ(At(5, 24).SymbolCode, 0);
  EXPECT_EQ(At(5, 23).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(5, kSlotOccupancy).SymbolCode, 1);
}

// The staff value is the staff row's own: the degree on the numbered row
// takes the value the duration lines show.
TEST_F(PlaceTest, TheStaffNoteToolOnANumberedRowWritesTheLastDegreeAtTheValueTheLinesShow) {
  Key(33);
  Key(kEighthKey);
  Click(6, 23);
  EXPECT_EQ(At(6, 23).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(At(6, 23).DegreeBit, 4);
  EXPECT_EQ(At(6, 23).ValueCode, 12);
  EXPECT_EQ(At(6, kSlotOccupancy).SymbolCode, 1);
  EXPECT_FALSE(NoteMessages().empty());
}

std::string SavedBytes() {
  const test::TempFolder folder("staff_place");
  const std::filesystem::path file = folder / "saved.mus";
  EXPECT_TRUE(SaveScoreFile(file.string()));
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(file, bytes));
  return bytes;
}

TEST_F(StaffPlaceTest, RandomStaffEditsAreUndoneBackToTheSavedBytes) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Notes already there, grouped, as a loaded score has them.
    for (int c : {4, 5}) {
      ScoreCell& note = ScoreGrid(c, 21 + 2 * c - 8, 0);
      note.SymbolCode = kCodeStaffNote;
      note.NoteKind() = 1;
      note.ValueCode = 24;
      note.BeamRole = c == 4 ? 1 : 3;
      ScoreGrid(c, kSlotOccupancy, 0).SymbolCode = 1;
    }
    const std::string before = SavedBytes();
    // Fewer edits than the undo ring holds.
    for (int i = 0; i < 25; ++i) {
      Key(-pick(1, 7));
      CurrentNoteKind = pick(0, 3);
      CurrentVoiceMode = pick(0, 2);
      Click(pick(3, 14), pick(-3, 44));
    }
    for (int guard = 0; CanUndo() && guard < 40; ++guard) Undo();
    EXPECT_EQ(SavedBytes(), before);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace lor
