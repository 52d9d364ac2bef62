// Staff scores written with the editor's own clicks (note values, the
// tuplet, tie, bar-line and repeat tools) and MIDI-keyboard entry sound as
// the page shows them: the exported file and the player both start and hold
// every note where it is written, empty bars of one staff included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "render/VisibleRows.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor {
namespace {

using test::Onset;
using test::WrittenCase;

constexpr int kHalf = -2, kQuarter = -3, kEighth = -4;
constexpr int kTuplet = 12, kTie = 39, kBarLine = 13, kRepeatStart = 61, kRepeatEnd = 62, kFine = 64, kDaCapo = 65;
// Treble-clef slots and their keys.
constexpr int kC5 = 22, kB4 = 23, kA4 = 24, kG4 = 25, kF4 = 26, kE4 = 27;
constexpr int C5 = 72, B4 = 71, A4 = 69, G4 = 67, F4 = 65, E4 = 64;

class StaffPlayedAsWrittenTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    MakeStaffScore();
    Settings[si::AutoLineTypeCheck] = 0;
    Settings[si::TieProcessPasses] = 0;
    test::PlayAsTheWindowSetsItUp();
  }
  static void Staves(int count) {
    Settings[si::VoiceCount] = static_cast<float>(count);
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) SetHeadCell(row, 0, 0);
    RebuildVisibleRowMap();
  }
  static void Notes(int valueKey, int column, std::initializer_list<int> slots, int staff = 0) {
    Key(valueKey);
    for (int slot : slots) Click(column++, slot, staff);
  }
  static void TwoClicks(int toolKey, int fromColumn, int fromSlot, int toColumn, int toSlot) {
    Key(toolKey);
    Click(fromColumn, fromSlot);
    Click(toColumn, toSlot);
  }
  static void Bar(int toolKey, int column) {
    Key(toolKey);
    Click(column, 30);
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
};

TEST_F(StaffPlayedAsWrittenTest, TupletsTiesEmptyBarsAndRepeatsSoundAsWritten) {
  constexpr double third = 1.0 / 3;
  const WrittenCase cases[] = {
      {"an eighth triplet",
       [] {
         Notes(kEighth, 3, {kC5, kB4, kA4});
         TwoClicks(kTuplet, 3, kC5, 5, kA4);
         Notes(kQuarter, 6, {kG4});
         Notes(kHalf, 7, {kF4});
         Bar(kBarLine, 9);
         Notes(kQuarter, 10, {kE4});
       },
       {{0, third, C5}, {third, third, B4}, {2 * third, third, A4}, {1, 1, G4}, {2, 2, F4}, {4, 1, E4}}},
      {"a quarter triplet",
       [] {
         Notes(kQuarter, 3, {kC5, kB4, kA4});
         TwoClicks(kTuplet, 3, kC5, 5, kA4);
         Notes(kHalf, 6, {kG4});
         Bar(kBarLine, 8);
         Notes(kQuarter, 9, {kE4});
       },
       {{0, 2 * third, C5}, {2 * third, 2 * third, B4}, {4 * third, 2 * third, A4}, {2, 2, G4}, {4, 1, E4}}},
      {"a triplet followed by a tie",
       [] {
         Notes(kEighth, 3, {kC5, kB4, kA4});
         TwoClicks(kTuplet, 3, kC5, 5, kA4);
         Notes(kQuarter, 6, {kG4, kG4, kF4});
         TwoClicks(kTie, 6, kG4, 7, kG4);
         Bar(kBarLine, 9);
         Notes(kQuarter, 10, {kE4});
       },
       {{0, third, C5}, {third, third, B4}, {2 * third, third, A4}, {1, 2, G4}, {3, 1, F4}, {4, 1, E4}}},
      {"eighths played on the keyboard made a triplet, then quarters played with a tie",
       [] {
         InitMidiKeyboardInput();
         Played(3, {C5, B4, A4}, 360);  // eighths, two columns apart
         TwoClicks(kTuplet, 3, kC5, 7, kA4);
         Played(9, {G4, G4, F4}, 700);  // quarters, four columns apart
         TwoClicks(kTie, 9, kG4, 13, kG4);
       },
       {{0, third, C5}, {third, third, B4}, {2 * third, third, A4}, {1, 2, G4}, {3, 1, F4}}},
      {"two staves, the lower one empty in the middle and at the end",
       [] {
         Staves(2);
         // Five bars of two halves on the upper staff; the lower staff has
         // bars 1, 2 and 4 only.
         for (int bar = 0; bar < 5; ++bar) {
           Notes(kHalf, 3 + 3 * bar, {kC5, kA4}, 0);
           Bar(kBarLine, 5 + 3 * bar);
         }
         Notes(kHalf, 3, {kE4, kF4}, 1);
         Notes(kHalf, 6, {kG4, kE4}, 1);
         Notes(kHalf, 12, {kF4, kG4}, 1);
         // Bars that no staff fills end the music without a sound.
         Bar(kBarLine, 20);
         Bar(kBarLine, 23);
       },
       {{0, 2, C5}, {0, 2, E4}, {2, 2, A4}, {2, 2, F4}, {4, 2, C5}, {4, 2, G4}, {6, 2, A4}, {6, 2, E4}, {8, 2, C5},
        {10, 2, A4}, {12, 2, C5}, {12, 2, F4}, {14, 2, A4}, {14, 2, G4}, {16, 2, C5}, {18, 2, A4}}},
      {"a repeat around a bar with an empty staff",
       [] {
         Staves(2);
         Notes(kHalf, 3, {kC5, kA4}, 0);
         Notes(kHalf, 3, {kE4, kF4}, 1);
         Bar(kRepeatStart, 5);
         Notes(kHalf, 6, {kB4, kG4}, 0);
         Bar(kRepeatEnd, 8);
         Notes(kHalf, 9, {kC5, kA4}, 0);
         Notes(kHalf, 9, {kF4, kE4}, 1);
         Bar(kBarLine, 11);
       },
       {{0, 2, C5}, {0, 2, E4}, {2, 2, A4}, {2, 2, F4}, {4, 2, B4}, {6, 2, G4}, {8, 2, B4}, {10, 2, G4}, {12, 2, C5},
        {12, 2, F4}, {14, 2, A4}, {14, 2, E4}}},
      {"an empty bar between the Fine and the D.C. is heard once",
       [] {
         Notes(kHalf, 3, {kC5, kA4});
         Bar(kFine, 5);
         Bar(kBarLine, 9);
         Notes(kHalf, 10, {kG4, kF4});
         Bar(kDaCapo, 12);
       },
       {{0, 2, C5}, {2, 2, A4}, {8, 2, G4}, {10, 2, F4}, {12, 2, C5}, {14, 2, A4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// A note taken out of a bar leaves its time: the bar is silent for the
// rest of its metre, in one staff as in two, while a pickup at the start,
// the bar that ends its repeat and the piece's last bar keep their length.
// A first bar that one staff holds whole makes the other's short first
// bar no pickup.
TEST_F(StaffPlayedAsWrittenTest, ABarShortOfItsMetreIsSilentForTheRest) {
  constexpr int kEraser = 29;
  const WrittenCase cases[] = {
      {"a note erased in the middle of the second bar",
       [] {
         Notes(kQuarter, 3, {kC5, kB4, kA4, kG4});
         Bar(kBarLine, 7);
         Notes(kQuarter, 8, {kF4, kE4, kF4, kG4});
         Bar(kBarLine, 12);
         Notes(kQuarter, 13, {kC5});
         Key(kEraser);
         Click(9, kE4);
       },
       {{0, 1, C5}, {1, 1, B4}, {2, 1, A4}, {3, 1, G4}, {4, 1, F4}, {5, 1, F4}, {6, 1, G4}, {8, 1, C5}}},
      {"two staves, a note erased from the upper one",
       [] {
         Staves(2);
         for (int bar = 0; bar < 2; ++bar) {
           Notes(kQuarter, 3 + 5 * bar, {kC5, kB4, kA4, kG4}, 0);
           Notes(kHalf, 3 + 5 * bar, {kE4, kF4}, 1);
           Bar(kBarLine, 7 + 5 * bar);
         }
         Key(kEraser);
         Click(5, kA4);
       },
       {{0, 1, C5}, {0, 2, E4}, {1, 1, B4}, {2, 1, G4}, {2, 2, F4}, {4, 1, C5}, {4, 2, E4}, {5, 1, B4}, {6, 1, A4},
        {6, 2, F4}, {7, 1, G4}}},
      {"a pickup and a short last bar",
       [] {
         Notes(kQuarter, 3, {kG4});
         Bar(kBarLine, 4);
         Notes(kQuarter, 5, {kC5, kB4, kA4, kG4});
         Bar(kBarLine, 9);
         Notes(kQuarter, 10, {kF4, kE4});
         Bar(kBarLine, 12);
       },
       {{0, 1, G4}, {1, 1, C5}, {2, 1, B4}, {3, 1, A4}, {4, 1, G4}, {5, 1, F4}, {6, 1, E4}}},
      {"a pickup and the bar that ends its repeat",
       [] {
         Notes(kQuarter, 3, {kG4});
         Bar(kRepeatStart, 4);
         Notes(kQuarter, 5, {kC5, kB4, kA4, kG4});
         Bar(kBarLine, 9);
         Notes(kQuarter, 10, {kF4, kE4, kF4});
         Bar(kRepeatEnd, 13);
         Notes(kHalf, 14, {kC5});
       },
       {{0, 1, G4}, {1, 1, C5}, {2, 1, B4}, {3, 1, A4}, {4, 1, G4}, {5, 1, F4}, {6, 1, E4}, {7, 1, F4}, {8, 1, C5},
        {9, 1, B4}, {10, 1, A4}, {11, 1, G4}, {12, 1, F4}, {13, 1, E4}, {14, 1, F4}, {15, 2, C5}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

}  // namespace
}  // namespace lor
