// A numbered score with a staff voice: the note tool follows the row it
// writes into. A degree clicked onto the staff row writes a staff note of
// the same value at the pitch of the slot, the staff values clicked onto
// the numbered row write numbered notes; keys and live entry follow the
// row worked on; undo and the performance compiler take the staff notes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ScoreGrid.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "edit/RowNoteTools.h"
#include "edit/StaffNoteEntry.h"
#include "edit/UndoCommands.h"
#include "mainwin/keys/Shortcuts.h"
#include "midi/MidiEventRing.h"
#include "midi/MidiFileExport.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportState.h"
#include "playback/PerformanceCompiler.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

constexpr int kNumbered = 0, kStaff = 1;  // display rows, voices 1 and 2
constexpr int kDo = 31, kRest = 37, kOneUnderline = 21, kHalfStaff = -2;

class MixedRowsTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    Settings[si::VoiceCount] = 2;
    VoiceNotation.fill(1);
    VoiceNotation[1] = 2;
    MarkStaffHeadCells(0);
    InstallGroupingHooks();
    // As Lornum starts when its first voice is numbered: no staff note
    // kind chosen yet.
    CurrentNoteKind = 0;
    RebuildVisibleRowMap();
    EditorUi.ShowNoteToolsOfRow = [this](bool staffRow) { shownStaffTools.push_back(staffRow); };
    EditorUi.SetButtonPressed = [](int, bool) {};
  }
  void TearDown() override {
    PlaceTest::TearDown();
    VoiceNotation.fill(1);
  }
  std::vector<bool> shownStaffTools;
};

TEST_F(MixedRowsTest, TheNoteToolTakesTheNotationOfTheRowClicked) {
  struct Step {
    int key;          // tool key pressed first, 0 none
    int displayRow;   // row clicked
    int column, slot;
    int code;         // SymbolCode written
    int value;        // ValueCode written
    int tool;         // tool armed after the click
    int pressedKey;   // button down after the click
  };
  const Step steps[] = {
      // do, then a click on the staff: a quarter on the line clicked.
      {kDo, kStaff, 4, 27, kCodeStaffNote, 12, 5, -3},
      // back on the numbered row: do again, a quarter.
      {0, kNumbered, 4, 23, kCodeNumberedNote, 12, 1, kDo},
      // one underline (an eighth) carried over to the staff.
      {kOneUnderline, kStaff, 6, 25, kCodeStaffNote, 24, 5, -4},
      // a staff half clicked onto the numbered row: do of the value the
      // duration lines show, the eighth of the underline still down.
      {kHalfStaff, kNumbered, 8, 23, kCodeNumberedNote, 24, 1, kDo},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.column);
    if (s.key != 0) Key(s.key);
    Click(s.column, s.slot, s.displayRow);
    const ScoreCell& cell = At(s.column, s.slot, s.displayRow);
    EXPECT_EQ(cell.SymbolCode, s.code);
    EXPECT_EQ(cell.ValueCode, s.value);
    EXPECT_EQ(CurrentTool, s.tool);
    EXPECT_TRUE(ToolbarButtonPressed(s.pressedKey));
    EXPECT_EQ(shownStaffTools.back(), s.displayRow == kStaff);
  }
  EXPECT_EQ(At(4, 23, kNumbered).DegreeBit, 1);
  EXPECT_EQ(At(4, 27, kStaff).NoteKind(), kNoteKindNote);
  EXPECT_TRUE(ToolbarButtonPressed(kOneUnderline)) << "the staff half leaves the duration lines as they were";
  EXPECT_FALSE(ToolbarButtonPressed(82));
}

// A note writes the value the toolbar shows: a degree the value of the
// duration-line button down (a quarter with none), whatever value a staff
// row's value key left; a staff value neither becomes nor moves a duration
// line. A degree after a staff half wrote "1 -" with no line down, a staff
// 64th clicked onto the numbered row a digit without lines that was heard
// as a 64th, and a staff half put the one-dash button down as the pointer
// came over the numbered row, so that the degree chosen there wrote "1 -".
TEST_F(MixedRowsTest, ANoteWritesTheValueTheToolbarShows) {
  constexpr int kOneDash = 82, kEighthStaff = -4, kSixtyFourthStaff = -7;
  struct Step {
    std::vector<int> keys;  // pressed in this order before the click
    int displayRow, column, slot;
    int value;       // ValueCode written
    int lineButton;  // the duration-line button down after it, 0 none
    bool pointed = false;  // the pointer came over the row before the keys
  };
  const Step steps[] = {
      {{kHalfStaff}, kStaff, 4, 25, 6, 0},
      {{kDo}, kNumbered, 6, 23, 12, 0},
      {{kOneDash, kEighthStaff}, kStaff, 8, 25, 24, kOneDash},
      {{kDo}, kNumbered, 10, 23, 6, kOneDash},
      {{kOneDash, kSixtyFourthStaff}, kNumbered, 12, 23, 12, 0},
      {{kHalfStaff}, kStaff, 14, 25, 6, 0, true},
      {{kDo}, kNumbered, 16, 23, 12, 0, true},
      {{kHalfStaff}, kNumbered, 18, 23, 12, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.column);
    if (s.pointed) FitNoteToolToRow(GridRowOfDisplayRow(s.displayRow));
    for (int key : s.keys) Key(key);
    Click(s.column, s.slot, s.displayRow);
    EXPECT_EQ(At(s.column, s.slot, s.displayRow).ValueCode, s.value);
    for (int line : {21, 22, 23, kOneDash, 67, 68}) EXPECT_EQ(ToolbarButtonPressed(line), line == s.lineButton) << line;
  }
}

// The stems of a staff row's notes turn by the middle line, as Lorstaff's:
// down from the middle line up, up below it; a chord by its note farthest
// from the middle line. Clicked notes and notes played in; they all stood
// up.
TEST_F(MixedRowsTest, StaffStemsTurnByTheMiddleLine) {
  constexpr int kQuarterStaff = -3;
  struct Case {
    std::vector<int> slots;  // one chord
    bool down;
  };
  const Case cases[] = {{{19}, true}, {{21}, true}, {{23}, true}, {{25}, false}, {{29}, false},
                        {{19, 27}, true}, {{21, 29}, false}};
  int column = 4;
  for (const Case& k : cases) {
    SCOPED_TRACE(column);
    Key(kQuarterStaff);
    for (int slot : k.slots) Click(column, slot, kStaff, 1);
    for (int slot : k.slots) EXPECT_EQ(At(column, slot, kStaff).StemFlag, k.down ? 1 : 0) << slot;
    column += 2;
  }
  // Undoing the chord's second note turns its first one's stem back.
  Undo();
  EXPECT_EQ(At(column - 2, 21, kStaff).StemFlag, 1) << "21 alone stems down";

  Settings[si::Tempo] = 100;
  InitLiveEntry();
  std::uint32_t t = 1000;
  for (const auto& [key, down] : {std::pair{79, true}, std::pair{60, false}}) {
    SCOPED_TRACE(key);
    KeyboardCursor = EntryCursor{30, kStaff};
    OnLiveKey(t, key, 100, 1);
    OnLiveKey(t + 500, key, 100, -1);
    t += 2000;
    int found = 0;
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
      if (At(30, slot, kStaff).SymbolCode == kCodeStaffNote) {
        ++found;
        EXPECT_EQ(At(30, slot, kStaff).StemFlag, down ? 1 : 0) << slot;
      }
    EXPECT_EQ(found, 1);
    ScoreGrid.At(30, kSlotOccupancy, kStaff).SymbolCode = 0;
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) ScoreGrid.At(30, slot, kStaff) = ScoreCell{};
  }
}

// The keys of the notes a MIDI file written now holds, track by track.
std::vector<int> ExportedKeys() {
  const test::TempFolder folder("mixed_rows");
  const std::filesystem::path file = folder / "exported.mid";
  std::string why, bytes;
  EXPECT_TRUE(SaveMidiFile(file.string(), &why)) << why;
  EXPECT_TRUE(ReadMidiFileBytes(file, bytes, why)) << why;
  ResetMidiTables();
  EXPECT_TRUE(ReadMidiTracks(bytes, why)) << why;
  std::vector<int> keys;
  for (const ImportTrack& track : MidiImport.Tracks)
    for (const MidiEventNode* e = track.Events.Head().Next; e != &track.Events.Head(); e = e->Next)
      if (e->Kind == kMidiNote) keys.push_back(e->Key);
  return keys;
}

TEST_F(MixedRowsTest, AStaffNoteIsHeardAtItsPitchCompiledExportedAndUndone) {
  Key(kDo);
  Click(5, 23, kNumbered);
  Click(5, 25, kStaff);
  EXPECT_EQ(LastNoteOnKey(), 67) << "G4 on the treble staff's second line";
  EXPECT_EQ(At(5, 23, kStaff).SymbolCode, 0) << "no digit on the staff's middle line";
  CompileScore();
  EXPECT_EQ(At(5, 25, kStaff).MidiKey, 67);
  EXPECT_EQ(ExportedKeys(), (std::vector<int>{60, 67})) << "do of the numbered voice, G4 of the staff";
  Undo();
  EXPECT_EQ(At(5, 25, kStaff).SymbolCode, 0);
  EXPECT_EQ(At(5, kSlotOccupancy, kStaff).SymbolCode, 0);
}

TEST_F(MixedRowsTest, ARestOnTheStaffRowIsAStaffRest) {
  Key(kRest);
  Click(5, 20, kStaff);
  const ScoreCell& rest = At(5, SnapRestRow(kNoteKindRest, 12, 20), kStaff);
  EXPECT_EQ(rest.SymbolCode, kCodeStaffNote);
  EXPECT_EQ(rest.NoteKind(), kNoteKindRest);
}

// The staff values stand in the degrees' place over a staff row and arm a
// note of their value, as a degree does: from the start (the note's kind
// byte was left 0, and its half was drawn as a quarter) and after a rest
// (the half became a half rest).
TEST_F(MixedRowsTest, AStaffValueWritesANoteOfItsValue) {
  constexpr int kF5 = 19;
  struct Step {
    int key;
    int column;
    int kind;  // NoteKind written
  };
  const Step steps[] = {{kHalfStaff, 4, kNoteKindNote}, {kRest, 6, kNoteKindRest}, {kHalfStaff, 8, kNoteKindNote}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.column);
    Key(s.key);
    Click(s.column, kF5, kStaff);
    const int slot = s.kind == kNoteKindRest ? SnapRestRow(kNoteKindRest, 6, kF5) : kF5;
    EXPECT_EQ(At(s.column, slot, kStaff).SymbolCode, kCodeStaffNote);
    EXPECT_EQ(static_cast<int>(At(s.column, slot, kStaff).NoteKind()), s.kind);
    EXPECT_EQ(At(s.column, slot, kStaff).ValueCode, s.kind == kNoteKindRest ? 12 : 6);
  }
}

TEST_F(MixedRowsTest, DigitKeysChooseStaffValuesOnTheStaffRowAndDegreesOnTheNumberedRow) {
  constexpr int kDigitTwo = 50;
  Key(kDo);
  Click(5, 25, kStaff);
  Settings[si::PointerScreenPos] = static_cast<float>(SlotToY(25, kStaff));
  RouteShortcutKey(kDigitTwo);
  EXPECT_EQ(CurrentTool, 5);
  EXPECT_EQ(CurrentValueCode, 6) << "2 is the half on a staff row";
  Settings[si::PointerScreenPos] = static_cast<float>(SlotToY(23, kNumbered));
  RouteShortcutKey(kDigitTwo);
  EXPECT_EQ(CurrentTool, 1);
  EXPECT_EQ(CurrentDegree, 2) << "2 is re on a numbered row";
}

TEST_F(MixedRowsTest, LiveEntryWritesStaffNotesOnTheStaffRowAndDigitsOnTheNumberedRow) {
  Settings[si::Tempo] = 100;
  InitLiveEntry();
  struct Case {
    int displayRow;
    int code;
  };
  std::uint32_t t = 1000;
  for (const Case& k : {Case{kStaff, kCodeStaffNote}, Case{kNumbered, kCodeNumberedNote}}) {
    KeyboardCursor = EntryCursor{10, k.displayRow};
    OnLiveKey(t, 67, 100, 1);
    OnLiveKey(t + 500, 67, 100, -1);
    t += 2000;
    bool found = false;
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
      found = found || At(10, slot, k.displayRow).SymbolCode == k.code;
    EXPECT_TRUE(found) << "row " << k.displayRow;
  }
  EXPECT_EQ(At(10, 25, kStaff).SymbolCode, kCodeStaffNote) << "G4 on its line";
}

}  // namespace
}  // namespace lor
