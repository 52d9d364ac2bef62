// The staff fixture of the played-as-written tests: a score written with
// the editor's own clicks and keys (note values, the melody keys, the
// tools that take two clicks, bar lines, fermatas) and MIDI-keyboard entry,
// with the treble and bass slots and the keys they sound.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "render/VisibleRows.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"
#include "tests/playback/ClickedPlayTest.h"

namespace lor::played_as_written {

constexpr int kHalf = -2, kQuarter = -3, kEighth = -4;
constexpr int kTuplet = 12, kTie = 39, kBarLine = 13, kRepeatStart = 61, kRepeatEnd = 62, kFine = 64, kDaCapo = 65;
constexpr int kFermata = 14;
// The melody keys: ordinary notes, the lower and the upper melody.
constexpr int kOrdinary = -13, kLower = -14, kUpper = -15;
// Treble-clef slots and their keys.
constexpr int kC5 = 22, kB4 = 23, kA4 = 24, kG4 = 25, kF4 = 26, kE4 = 27, kD4 = 28;
constexpr int C5 = 72, B4 = 71, A4 = 69, G4 = 67, F4 = 65, E4 = 64, D4 = 62;
// Bass-clef slots and their keys.
constexpr int kA3 = 19, kG3 = 20, kF3 = 21, kE3 = 22, kD3 = 23, kC3 = 24, kG2 = 27;
constexpr int A3 = 57, G3 = 55, F3 = 53, E3 = 52, D3 = 50, C3 = 48, G2 = 43;

class StaffPlayedAsWrittenTest : public ClickedPlayTest {
 protected:
  static void Staves(int count) {
    Settings[si::VoiceCount] = static_cast<float>(count);
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) SetHeadCell(row, 0, 0);
    RebuildVisibleRowMap();
  }
  static void Notes(int valueKey, int column, std::initializer_list<int> slots, int staff = 0) {
    Key(valueKey);
    for (int slot : slots) Click(column++, slot, staff);
  }
  static void TwoClicks(int toolKey, int fromColumn, int fromSlot, int toColumn, int toSlot, int staff = 0) {
    Key(toolKey);
    Click(fromColumn, fromSlot, staff);
    Click(toColumn, toSlot, staff);
  }
  static void Bar(int toolKey, int column) {
    Key(toolKey);
    Click(column, 30);
  }
  // The melody keys as a musician presses them: one melody alone, or
  // both for a note they share.
  static void Melody(int key) {
    Key(kOrdinary);
    if (key != kOrdinary) Key(key);
  }
  static void BothMelodies() {
    Melody(kLower);
    Key(kUpper);
  }
  static void Fermata(int column, int slot, int staff = 0) {
    Key(kFermata);
    Click(column, slot, staff);
  }
  // Keys played on the MIDI keyboard at the entry cursor, one after the
  // other, each held long enough for its value.
  static void Played(int column, std::initializer_list<int> keys, std::uint32_t heldMs) {
    KeyboardCursor.EntryCursorColumn = column;
    KeyboardCursor.EntryCursorRow = 0;
    std::uint32_t at = 1000;
    for (int key : keys) {
      OnMidiKey(at, key, 100, 1);
      OnMidiKey(at + heldMs, key, 0, -1);
      at += 10000;
    }
  }
  // Keys struck together on the MIDI keyboard at the entry cursor, a chord
  // held for `heldMs`.
  static void PlayedTogether(int column, std::initializer_list<int> keys, std::uint32_t heldMs) {
    KeyboardCursor.EntryCursorColumn = column;
    KeyboardCursor.EntryCursorRow = 0;
    for (int key : keys) OnMidiKey(1000, key, 100, 1);
    for (int key : keys) OnMidiKey(1000 + heldMs, key, 0, -1);
  }
};

}  // namespace lor::played_as_written
