/*
 * Plays timed MIDI messages into live entry and checks the notes that appear in the score. A
 * note-on writes the note at the entry cursor at once, and releasing the keys settles its value
 * from the time held and moves the cursor by that length. Messages are echoed to the output, and a
 * finished chord can be undone. The tests share the grid, the cursor and the key offset, and live
 * entry has to be initialised after the offset is set.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "edit/UndoCommands.h"
#include "marks/KeyTables.h"
#include "platform/EventLoop.h"
#include "platform/MidiInRelay.h"
#include "render/VisibleRows.h"
#include "tests/edit/EditFixture.h"

namespace lor {
namespace {

class LiveEntryTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    RebuildVisibleRowMap();
    Settings[si::Tempo] = 100;
    Settings[si::NoteSpacingMode] = 0;
    Settings[si::AutoGroupOff] = 1;
    KeyOffset[1] = 0;
    InitLiveEntry();
    // Read after the initialisation, as the column where the first chord will be written.
    start = KeyboardCursor.EntryCursorColumn;
  }
  // A key through the MIDI input, as note-on / note-off messages.
  static void Press(int key, std::uint32_t ms) { OnMidiInMessage(0x90 | (key << 8) | (100 << 16), ms); }
  // The status is in the low byte and the key in the next: releasing key 60 gives 0x3C80, with
  // velocity 0.
  static void Release(int key, std::uint32_t ms) { OnMidiInMessage(0x80 | (key << 8), ms); }
  static const ScoreCell& At(int column, int slot) { return ScoreGrid.Get(column, slot, 0); }
  int start = 0;
};

TEST_F(LiveEntryTest, ChordHeldOneSecondBecomesHalvesAndTheCursorMovesEightColumns) {
  // The keys arrive at 1000, 1004 and 1007 ms, close enough together to count as one chord.
  for (int key : {60, 64, 67}) Press(key, 1000 + static_cast<std::uint32_t>(key - 60));
  // Shown at once as quarters in the chord slots.
  EXPECT_EQ(At(start, 17).DegreeBit, 4);
  EXPECT_EQ(At(start, 17).ValueCode, 12);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start);
  for (int key : {60, 64, 67}) Release(key, 2000);

  // Chord notes sit six slots apart from 23 downwards in number; the slot just below each stays
  // empty because no octave mark is needed.
  const int degrees[][2] = {{23, 1}, {17, 4}, {11, 16}};
  for (const auto& d : degrees) {
    EXPECT_EQ(At(start, d[0]).SymbolCode, kCodeNumberedNote) << d[0];
    EXPECT_EQ(At(start, d[0]).DegreeBit, d[1]) << d[0];
    EXPECT_EQ(At(start, d[0]).ValueCode, 6) << d[0];
    EXPECT_EQ(At(start, d[0] - 1).SymbolCode, 0) << d[0];
  }
  EXPECT_EQ(At(start, kSlotOccupancy).SymbolCode, 3);
  // A half takes eight columns, as a quarter takes four, an eighth two and a sixteenth one.
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + 8);
  // Every message is echoed to the output.
  EXPECT_EQ(NoteMessages().size(), 6u);

  // The finished chord is one undo step.
  Undo();
  for (int s : {23, 17, 11}) EXPECT_EQ(At(start, s).SymbolCode, 0) << s;
}

// The octave mark is the code expected in slot 22, and the advance is the number of columns the
// cursor moves on release.
struct HeldCase {
  int key;
  std::uint32_t heldMs;
  int degree;
  int octaveMark;
  int accidental;
  int value;
  int advance;
};

TEST_F(LiveEntryTest, SingleKeysTakeDegreeOctaveFlatAndValueFromKeyAndTime) {
  // At tempo 100 a quarter lasts 600 ms, so 250 ms gives an eighth (24), 500 a quarter (12) and
  // 1000 a half (6). The 3 ms touch is too short to measure: it keeps the quarter shown at the
  // press, and the cursor stays.
  const HeldCase cases[] = {
      {60, 250, 1, 0, 0, 24, 2},   {72, 500, 1, 60, 0, 12, 4},  {48, 1000, 1, 61, 0, 6, 8},
      {63, 150, 4, 0, -1, 48, 1},  {62, 40, 2, 0, 0, 96, 1},    {62, 3, 2, 0, 0, 12, 0},
  };
  std::uint32_t t = 1000;
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.key);
    const int column = KeyboardCursor.EntryCursorColumn;
    Press(c.key, t);
    Release(c.key, t + c.heldMs);
    // The long gap keeps the next key from joining this chord.
    t += 5000;
    EXPECT_EQ(At(column, 23).DegreeBit, c.degree);
    EXPECT_EQ(At(column, 22).SymbolCode, c.octaveMark);
    EXPECT_EQ(At(column, 23).AccidentalCode, c.accidental);
    EXPECT_EQ(At(column, 23).ValueCode, c.value);
    EXPECT_EQ(KeyboardCursor.EntryCursorColumn, column + c.advance);
  }
}

// A key outside the key is written on the degree the key spells it with:
// A sharp in D major is sharp 5, not flat 6; a step down from the note
// above is a flat, a step up from the note below a sharp.
TEST_F(LiveEntryTest, KeysOutsideTheKeyAreSpelledByTheKeyAndTheNoteBefore) {
  const struct {
    const char* what;
    int keyIndex;           // 2 C, 4 D, 7 F
    std::vector<int> keys;  // played one after the other; the last is looked at
    int degree, accidental;
  } cases[] = {
      {"A sharp in D major", 4, {69, 70}, 16, kNoteSharp},
      {"C sharp in F major", 7, {74, 73}, 16, kNoteSharp},
      {"E flat coming down from E in C major", 2, {64, 63}, 4, kNoteFlat},
      {"D sharp coming up from D in C major", 2, {62, 63}, 2, kNoteSharp},
  };
  std::uint32_t t = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The offset counts semitones above C: index 2 gives 0, 4 gives 2 for D, and 7 gives 5 for F.
    KeyOffset[1] = c.keyIndex - 2;  // the score's key, which the entry takes
    InitLiveEntry();
    int column = 0;
    for (const int key : c.keys) {
      // Taken before each press, since the release moves the cursor; after the loop it is the
      // column of the last key.
      column = KeyboardCursor.EntryCursorColumn;
      Press(key, t);
      Release(key, t + 500);
      t += 5000;
    }
    EXPECT_EQ(At(column, 23).DegreeBit, c.degree);
    EXPECT_EQ(At(column, 23).AccidentalCode, c.accidental);
  }
}

TEST_F(LiveEntryTest, InAScaleKeyClearsAStaleFlatAndStrayReleasesDoNotUnbalanceTheCount) {
  Press(63, 1000);
  Release(63, 1002);  // too short to move the cursor
  EXPECT_EQ(At(start, 23).AccidentalCode, -1);
  Release(70, 1500);  // never pressed
  Release(63, 1600);  // released twice
  // The cursor has not moved, so this key overwrites the cell that still holds the flat. The
  // release can only finish the note if the stray releases left the count of held keys right.
  Press(62, 3000);
  Release(62, 3250);
  EXPECT_EQ(At(start, 23).DegreeBit, 2);
  EXPECT_EQ(At(start, 23).AccidentalCode, 0);
  EXPECT_EQ(At(start, 23).ValueCode, 24);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + 2);
}

TEST_F(LiveEntryTest, ALateKeyFinishesTheChordAndASixthHeldKeyIsIgnored) {
  Press(60, 1000);
  Press(64, 1150);  // 150 ms later: the first chord was a sixteenth
  EXPECT_EQ(At(start, 23).ValueCode, 48);
  // The late key starts a chord of its own in the next column, at slot 23 rather than in the
  // second chord slot.
  EXPECT_EQ(At(start + 1, 23).DegreeBit, 4);
  EXPECT_EQ(At(start, 17).SymbolCode, 0);
  Release(64, 1300);
  Release(60, 1300);

  const int column = KeyboardCursor.EntryCursorColumn;
  for (int key : {60, 62, 64, 65, 67, 69}) Press(key, 5000);
  for (int s : {23, 17, 11, 5, -1}) EXPECT_EQ(At(column, s).SymbolCode, kCodeNumberedNote) << s;
  // Degree bit 32 would mean that key 69, the sixth, had taken the place of the fifth.
  EXPECT_NE(At(column, -1).DegreeBit, 32);
}

TEST_F(LiveEntryTest, TheCursorWrapsToTheNextSystemAtTheLineEnd) {
  // Two columns before the end there is no room for the eight columns of a half.
  KeyboardCursor.EntryCursorColumn = ColumnCount - 2;
  Press(60, 1000);
  Release(60, 2000);
  EXPECT_GE(KeyboardCursor.EntryCursorColumn, FirstNoteColumn);
  EXPECT_LE(KeyboardCursor.EntryCursorColumn, ColumnCount - 1);
  EXPECT_EQ(KeyboardCursor.EntryCursorRow, 1);
  Press(62, 5000);
  Release(62, 5500);
  // The 500 ms note is a quarter, so it stands four columns behind the cursor, now on the second
  // display row.
  EXPECT_EQ(ScoreGrid.Get(KeyboardCursor.EntryCursorColumn - 4, 23, GridRowOfDisplayRow(1)).DegreeBit, 2);
}

TEST_F(LiveEntryTest, KeysFromAnotherThreadReachTheScoreOnlyOnTheUiThread) {
  MidiInRelay relay(OnMidiInMessage);
  std::thread device([&relay] {
    const std::uint8_t on[] = {0x90, 60, 100};
    const std::uint8_t off[] = {0x80, 60, 0};
    relay.Receive(on, 3);
    relay.Receive(off, 3);
  });
  // Both messages have been received once the thread is joined, so a score still empty here shows
  // that they wait until the UI jobs are drained.
  device.join();
  EXPECT_EQ(At(start, 23).SymbolCode, 0);
  EXPECT_TRUE(NoteMessages().empty());
  DrainUiJobs();
  EXPECT_EQ(At(start, 23).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(At(start, 23).DegreeBit, 1);
  EXPECT_EQ(NoteMessages().size(), 2u);
}

class StaffLiveEntryTest : public LiveEntryTest {
 protected:
  void SetUp() override {
    VoiceNotation.fill(2);
    LiveEntryTest::SetUp();
    VoiceNotation.fill(2);
    MarkStaffHeadCells(0);
    // Live entry starts anew now that the voices are staves with marked heads, and the start
    // column is read again because the cursor may differ.
    InitLiveEntry();
    start = KeyboardCursor.EntryCursorColumn;
  }
  void TearDown() override {
    LiveEntryTest::TearDown();
    // The notation table outlives the test, so it goes back to 1 for the tests that follow.
    VoiceNotation.fill(1);
  }
};

TEST_F(StaffLiveEntryTest, ChordTonesGoToTheirStaffSlotsWithTheHeldValue) {
  for (int key : {60, 64, 67}) Press(key, 1000);
  for (int key : {60, 64, 67}) Release(key, 1500);
  int notes = 0;
  // Counts staff notes over the whole music range, so the test holds whichever slots the three
  // tones take.
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const ScoreCell& cell = At(start, s);
    if (cell.SymbolCode != kCodeStaffNote) continue;
    ++notes;
    EXPECT_EQ(cell.NoteKind(), 1);
    EXPECT_EQ(cell.ValueCode, 12);
  }
  EXPECT_EQ(notes, 3);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + 4);
  Undo();
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) EXPECT_NE(At(start, s).SymbolCode, kCodeStaffNote) << s;
}

}  // namespace
}  // namespace lor
