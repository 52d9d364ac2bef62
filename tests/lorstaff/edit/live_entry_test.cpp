// Lorstaff's MIDI-keyboard staff entry: chords from a MIDI input on another
// thread reach the score on the UI thread, each tone at its slot under the
// row's clef with the value of the held time; keys beyond the staff get an
// octave mark or become rests; step input, the bar-line skip and undo.
#include <gtest/gtest.h>

#include <thread>
#include <tuple>
#include <vector>

#include "core/CoreHooks.h"
#include "core/MidiPorts.h"
#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "edit/UndoCommands.h"
#include "marks/ArcTag.h"
#include "marks/KeyTables.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/MidiInRelay.h"
#include "platform/MidiOut.h"
#include "render/VisibleRows.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

class StaffLiveEntryTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    SetMidiOutTestSink(&sink);
    ASSERT_EQ(OpenMidiOut(), 0);
    InitUndoStacks();
    Settings[si::VoiceCount] = 2;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) Head(row, 0);
    RebuildVisibleRowMap();
    Settings[si::Tempo] = 100;
    Settings[si::NoteSpacingMode] = 0;
    Settings[si::MidiKeyboardEntry] = 0;
    StepInputMode = 0;
    StepInputValue = 0;
    InitMidiKeyboardInput();
    start = KeyboardCursor.EntryCursorColumn;
  }
  void TearDown() override {
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    StaffScoreTest::TearDown();
  }

  static void Head(int row, std::uint8_t clef) {
    ScoreCell& head = ScoreGrid(FirstColumn, kHeadCellSlot, row);
    head.SymbolCode = kCodeKeySignature;
    head.DegreeBit = clef;
    head.AccidentalCode = 0;
  }
  // A chord pressed at 1000 ms and released heldMs later.
  static void Chord(const std::vector<int>& keys, std::uint32_t heldMs, std::uint32_t at = 1000) {
    for (int key : keys) OnMidiKey(at, key, 100, 1);
    for (int key : keys) OnMidiKey(at + heldMs, key, 0, -1);
  }
  static const ScoreCell& At(int column, int slot, int row = 0) { return ScoreGrid.Get(column, slot, row); }

  RecordingMidiSink sink;
  int start = 0;
};

TEST_F(StaffLiveEntryTest, AChordFromAnotherThreadIsWrittenOnTheUiThreadAsQuarters) {
  TestClock::Install(5000);
  MidiInRelay relay(OnMidiInMessage);
  auto play = [&relay](std::uint8_t status, std::uint8_t velocity) {
    std::thread device([&relay, status, velocity] {
      for (std::uint8_t key : {60, 64, 67}) {
        const std::uint8_t message[] = {status, key, velocity};
        relay.Receive(message, 3);
      }
    });
    device.join();
  };
  play(0x90, 100);
  TestClock::Advance(700);
  play(0x80, 0);
  EXPECT_EQ(OccupancyOf(start, 0), 0) << "nothing is written off the UI thread";
  DrainUiJobs();
  TestClock::Uninstall();

  for (int slot : {29, 27, 25}) {  // C4, E4, G4 under the treble clef
    EXPECT_EQ(At(start, slot).SymbolCode, kCodeStaffNote) << slot;
    EXPECT_EQ(At(start, slot).NoteKind(), 1) << slot;
    EXPECT_EQ(At(start, slot).ValueCode, 12) << slot;
  }
  EXPECT_EQ(OccupancyOf(start, 0), 3);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + 4);
  EXPECT_EQ(sink.Count(), 6u) << "every message is played through";
}

TEST_F(StaffLiveEntryTest, TheHeldTimeGivesTheValueAndTheCursorStep) {
  struct Case {
    std::uint32_t heldMs;
    int spacingMode;
    int valueCode;
    int dots;
    int step;
  };
  const Case cases[] = {
      {700, 0, 12, 0, 4}, {700, 1, 12, 0, 1},  {1000, 0, 6, 0, 8},
      {1500, 0, 6, 1, 12},  // three beats: a half with its dot
      {2000, 0, 3, 0, 16}, {81, 0, 96, 0, 1},  {360, 0, 24, 0, 2},
      {3, 0, 96, 0, 1},  // shorter than a thirty-second: still one
  };
  std::uint32_t at = 1000;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.heldMs << " ms, spacing " << k.spacingMode);
    Settings[si::NoteSpacingMode] = static_cast<float>(k.spacingMode);
    const int column = KeyboardCursor.EntryCursorColumn;
    Chord({72}, k.heldMs, at);
    at += 10000;
    EXPECT_EQ(At(column, 22).ValueCode, k.valueCode);
    EXPECT_EQ(At(column, 22).DotCount, k.dots);
    EXPECT_EQ(KeyboardCursor.EntryCursorColumn - column, k.step);
  }
}

TEST_F(StaffLiveEntryTest, StepInputChoosesTheValueWhateverTheHeldTime) {
  Settings[si::MidiKeyboardEntry] = 1;
  StepInputMode = 1;
  StepInputValue = 16;
  Chord({72}, 2000);
  EXPECT_EQ(At(start, 22).ValueCode, 48);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + 1);
  StepInputValue = 0;
  Chord({74}, 80, 9000);
  EXPECT_EQ(At(start + 1, 21).ValueCode, 12) << "no value chosen yet: a quarter";
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + 5);
}

// In G major a played F is written as F natural and F sharp without a
// sign, so that the staff plays what was played.
TEST_F(StaffLiveEntryTest, KeysOutsideTheKeySignatureTakeANatural) {
  constexpr int kF4Slot = 26;
  ScoreGrid(FirstColumn, kHeadCellSlot, 0).AccidentalCode = 1;
  for (const auto& [key, accidental] : {std::pair<int, int>{65, kNoteNatural}, std::pair<int, int>{66, 0}}) {
    const int column = KeyboardCursor.EntryCursorColumn;
    Chord(std::vector<int>{key}, 700);
    EXPECT_EQ(At(column, kF4Slot).SymbolCode, kCodeStaffNote) << key;
    EXPECT_EQ(At(column, kF4Slot).AccidentalCode, accidental) << key;
  }
}

// A key outside the key signature is spelled by the key and by the chord
// played before it: a sharp key writes sharps, a step down from the note
// above a flat, a step up from the note below a sharp.
TEST_F(StaffLiveEntryTest, KeysOutsideTheKeySignatureAreSpelledByTheKeyAndTheNoteBefore) {
  const struct {
    const char* what;
    int sharps;
    std::vector<int> keys;  // played one after the other; the last is looked at
    int slot, accidental;
  } cases[] = {
      {"C sharp in G major", 1, {71, 73}, 22, kNoteSharp},
      {"A sharp in D major", 2, {74, 70}, 24, kNoteSharp},
      {"D flat coming down from D in C major", 0, {74, 73}, 21, kNoteFlat},
      {"C sharp coming up from C in C major", 0, {72, 73}, 22, kNoteSharp},
      {"G flat in F major", -1, {69, 66}, 25, kNoteFlat},
  };
  std::uint32_t at = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreGrid(FirstColumn, kHeadCellSlot, 0).AccidentalCode = static_cast<std::int16_t>(c.sharps);
    InitMidiKeyboardInput();
    int column = 0;
    for (const int key : c.keys) {
      column = KeyboardCursor.EntryCursorColumn;
      Chord(std::vector<int>{key}, 700, at);
      at += 2000;
    }
    EXPECT_EQ(At(column, c.slot).SymbolCode, kCodeStaffNote);
    EXPECT_EQ(At(column, c.slot).AccidentalCode, c.accidental);
  }
}

TEST_F(StaffLiveEntryTest, KeysAreWrittenUnderTheClefWithOctaveMarksOrAsRests) {
  struct Case {
    int key;
    int slot;         // where the note or rest goes
    int kind;         // 1 note, 2 rest
    int accidental;   // the sign the key spells it with
    int markSlot;     // 0: no octave mark
    int mark;
  };
  const Case cases[] = {
      {61, 29, 1, kNoteSharp, 0, 0},  // C sharp on C4
      {120, 1, 1, 0, -1, 135},   // C9 is written as C8, an octave mark above it
      {33, 38, 1, 0, 36, 137},   // A1 is written as A2, an octave-lower mark above it
      {12, 23, 2, 0, 0, 0},      // C0 has no place even an octave away: a rest
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "key " << k.key);
    const int column = KeyboardCursor.EntryCursorColumn;
    Chord({k.key}, 700);
    EXPECT_EQ(At(column, k.slot).SymbolCode, kCodeStaffNote);
    EXPECT_EQ(At(column, k.slot).NoteKind(), k.kind);
    EXPECT_EQ(At(column, k.slot).AccidentalCode, k.accidental);
    if (k.markSlot != 0) {
      EXPECT_EQ(At(column, k.markSlot).SymbolCode, k.mark);
    }
    EXPECT_EQ(OccupancyOf(column, 0), k.markSlot != 0 ? 2 : 1) << "the mark counts in its column";
  }
  // C9 and A8 together: the mark of A8 (written as A7) would fall on C8.
  const int column = KeyboardCursor.EntryCursorColumn;
  Chord({120, 117}, 700, 90000);
  EXPECT_EQ(At(column, 1).SymbolCode, kCodeStaffNote) << "no tone is replaced by a mark";
  EXPECT_EQ(At(column, 3).SymbolCode, kCodeStaffNote);
}

TEST_F(StaffLiveEntryTest, TheCursorRowsClefPlacesTheNotesAndABarLineIsSkipped) {
  Head(1, 2);  // bass clef on the second staff
  KeyboardCursor.EntryCursorRow = 1;
  PutSymbol(ScoreGrid(start, kSlotBarLine, 1), 4, start, 1);
  Chord({57}, 700);  // A3: the bass clef's top line
  EXPECT_EQ(At(start + 2, 19, 1).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + 6);
}

// A chord held past the end of its bar is written up to the bar line and
// on after it, tied note by note, bar after bar while it lasts; the bar
// lines stand where the metre puts them.
TEST_F(StaffLiveEntryTest, AChordHeldPastTheBarLineIsTiedOverIt) {
  struct Part {
    int column;  // from the start of the row's first bar
    int valueCode, dots;
    bool operator==(const Part&) const = default;
  };
  struct Case {
    int quarters;  // beats of the metre, a quarter each
    int before;    // quarters already in the bar
    std::uint32_t heldMs;
    std::vector<Part> parts;
    int cursor;  // where the entry cursor goes on
  };
  const Case cases[] = {
      {4, 3, 1000, {{12, 12, 0}, {18, 12, 0}}, 22},             // a half from the last beat
      {4, 3, 2000, {{12, 12, 0}, {18, 6, 1}}, 30},              // a whole from the last beat
      {3, 0, 2000, {{0, 6, 1}, {14, 12, 0}}, 18},               // a whole in 3/4
      {2, 1, 2000, {{4, 12, 0}, {10, 6, 0}, {20, 12, 0}}, 24},  // a whole in 2/4 over two bar lines
      {4, 2, 1000, {{8, 6, 0}}, 16},                            // a half that fits
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.quarters << "/4, " << k.before << " before, " << k.heldMs << " ms");
    ResetScore();
    Settings[si::VoiceCount] = 2;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) Head(row, 0);
    RebuildVisibleRowMap();
    Settings[si::Tempo] = 100;
    Settings[si::MeterNumerator] = static_cast<float>(k.quarters);
    Settings[si::MeterDenominator] = 4;
    InitMidiKeyboardInput();
    const int bar = 4 * k.quarters;  // a bar's columns; a bar line takes two more
    for (int c = start + bar; c < ColumnCount; c += bar + 2) PutSymbol(ScoreGrid(c, kSlotBarLine, 0), 4, c, 0);
    std::uint32_t at = 1000;
    for (int i = 0; i < k.before; ++i, at += 10000) Chord({60}, 700, at);
    Chord({72, 76}, k.heldMs, at);  // C5 and E5: slots 22 and 20

    for (int slot : {22, 20}) {
      std::vector<Part> parts;
      std::vector<std::int32_t> heads, tails;
      for (int c = start; c < ColumnCount; ++c) {
        const ScoreCell& cell = At(c, slot);
        if (cell.SymbolCode != kCodeStaffNote) continue;
        parts.push_back({c - start, cell.ValueCode, cell.DotCount});
        ArcShape head, tail;
        heads.push_back(FindArcTag(cell.CellText, kTieHead, head) ? head.Pair : 0);
        tails.push_back(FindArcTag(cell.CellText, kTieTail, tail) ? tail.Pair : 0);
        EXPECT_EQ(cell.StemFlag, 1) << "above the middle line the stem is down";
      }
      EXPECT_EQ(parts, k.parts) << "slot " << slot;
      ASSERT_EQ(heads.size(), k.parts.size());
      for (std::size_t i = 0; i < heads.size(); ++i) {
        EXPECT_EQ(heads[i] != 0, i + 1 < heads.size()) << "part " << i << " ties on";
        EXPECT_EQ(tails[i] != 0, i > 0) << "part " << i << " is tied to";
        if (i > 0) {
          EXPECT_EQ(tails[i], heads[i - 1]) << "part " << i;
        }
      }
    }
    EXPECT_EQ(KeyboardCursor.EntryCursorColumn, start + k.cursor);

    // One undo takes the whole chord back.
    Undo();
    for (const Part& part : k.parts) EXPECT_EQ(At(start + part.column, 22).SymbolCode, 0) << part.column;
  }
}

// Stems follow the staff: down from the middle line up, up below it.
TEST_F(StaffLiveEntryTest, StemsTurnByTheMiddleLine) {
  std::uint32_t at = 1000;
  for (const auto& [key, slot, down] : {std::tuple{72, 22, 1}, std::tuple{71, 23, 1}, std::tuple{60, 29, 0}}) {
    const int column = KeyboardCursor.EntryCursorColumn;
    Chord({key}, 700, at += 10000);
    EXPECT_EQ(At(column, slot).StemFlag, down) << key;
  }
}

TEST_F(StaffLiveEntryTest, AChordIsOneUndoStep) {
  Chord({60, 64}, 700);
  Chord({72}, 700, 9000);
  Undo();
  EXPECT_EQ(At(start + 4, 22).SymbolCode, 0);
  EXPECT_EQ(At(start, 29).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(At(start, 27).SymbolCode, kCodeStaffNote);
  Undo();
  EXPECT_EQ(At(start, 29).SymbolCode, 0);
  EXPECT_EQ(OccupancyOf(start, 0), 0);
}

}  // namespace
}  // namespace lor
