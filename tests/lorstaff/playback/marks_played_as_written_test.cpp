// Each mark written with the editor's own clicks on a staff acts on its own
// note: a fermata above or below a note lengthens that note in its melody
// and holds the moment for every staff and melody; an accent, a staccato or
// a full-length mark acts on its note alone.
#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/lorstaff/playback/PlayedAsWrittenFixture.h"
#include "tests/playback/NoteMarkEffects.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::played_as_written {
namespace {

using test::WrittenCase;

// A fermata lengthens the note it is written at, above the note or below
// it, in that note's melody, so the staves and melodies that hold their
// own fermatas there go on together.
TEST_F(StaffPlayedAsWrittenTest, AFermataLengthensItsOwnNoteAboveOrBelow) {
  const WrittenCase cases[] = {
      {"two staves, the upper note's fermata above it, the lower one's below",
       [] {
         Staves(2);
         Notes(kQuarter, 3, {kC5, kB4}, 0);
         Notes(kHalf, 5, {kA4}, 0);
         Fermata(5, 16, 0);
         Bar(kBarLine, 7);
         Notes(kQuarter, 8, {kG4}, 0);
         Notes(kHalf, 3, {kE4}, 1);
         Notes(kHalf, 5, {kF4}, 1);
         Fermata(5, 32, 1);
         Notes(kQuarter, 8, {kE4}, 1);
       },
       {{0, 1, C5}, {1, 1, B4}, {2, 3, A4}, {5, 1, G4}, {0, 2, E4}, {2, 3, F4}, {5, 1, E4}}},
      {"four parts on two staves, each melody's fermata above or below its note",
       [] {
         Staves(2);
         SetHeadCell(1, 2, 0);  // the lower staff in the bass clef
         Melody(kUpper);
         Notes(kQuarter, 3, {kC5, kB4}, 0);
         Notes(kHalf, 5, {kA4}, 0);
         Fermata(5, 16, 0);
         Notes(kQuarter, 8, {kG4}, 0);
         Melody(kLower);
         Notes(kQuarter, 3, {kE4, kF4}, 0);
         Notes(kHalf, 5, {kE4}, 0);
         Fermata(5, 31, 0);
         Notes(kQuarter, 8, {kD4}, 0);
         Melody(kUpper);
         Notes(kQuarter, 3, {kA3, kG3}, 1);
         Notes(kHalf, 5, {kF3}, 1);
         Fermata(5, 15, 1);
         Notes(kQuarter, 8, {kE3}, 1);
         Melody(kLower);
         Notes(kQuarter, 3, {kC3, kG2}, 1);
         Notes(kHalf, 5, {kD3}, 1);
         Fermata(5, 30, 1);
         Notes(kQuarter, 8, {kC3}, 1);
         Bar(kBarLine, 7);
         Bar(kBarLine, 9);
       },
       {{0, 1, C5}, {1, 1, B4}, {2, 3, A4}, {5, 1, G4}, {0, 1, E4}, {1, 1, F4}, {2, 3, E4}, {5, 1, D4},
        {0, 1, A3}, {1, 1, G3}, {2, 3, F3}, {5, 1, E3}, {0, 1, C3}, {1, 1, G2}, {2, 3, D3}, {5, 1, C3}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// A fermata holds the moment for every staff and melody: where the held
// note ends, the note that sounds in each other line is held with it (a
// tie through its head), so none of their later notes starts early and
// the staves go on and end together.
TEST_F(StaffPlayedAsWrittenTest, AFermataHoldsTheMomentForEveryStaff) {
  const WrittenCase cases[] = {
      {"the lower staff's fermata, the upper staff without one",
       [] {
         Staves(2);
         Notes(kQuarter, 3, {kC5, kB4}, 0);
         Notes(kHalf, 5, {kA4}, 0);
         Notes(kHalf, 3, {kE4}, 1);
         Notes(kHalf, 5, {kF4}, 1);
         Fermata(5, 32, 1);
         Bar(kBarLine, 7);
         Notes(kQuarter, 8, {kG4, kA4}, 0);
         Notes(kHalf, 8, {kE4}, 1);
         Bar(kBarLine, 10);
       },
       {{0, 1, C5}, {1, 1, B4}, {2, 3, A4}, {5, 1, G4}, {6, 1, A4}, {0, 2, E4}, {2, 3, F4}, {5, 2, E4}}},
      {"the upper staff's fermata over quarters in the lower one",
       [] {
         Staves(2);
         Notes(kHalf, 3, {kC5, kA4}, 0);
         Fermata(4, 16, 0);
         Notes(kQuarter, 3, {kE4, kF4, kE4, kD4}, 1);
         Bar(kBarLine, 7);
         Notes(kHalf, 8, {kG4}, 0);
         Notes(kHalf, 8, {kE4}, 1);
       },
       {{0, 2, C5}, {2, 3, A4}, {5, 2, G4}, {0, 1, E4}, {1, 1, F4}, {2, 1, E4}, {3, 2, D4}, {5, 2, E4}}},
      {"one melody's fermata holds the other melody of its staff",
       [] {
         Melody(kUpper);
         Notes(kHalf, 3, {kC5, kA4});
         Fermata(4, 16);
         Melody(kLower);
         Notes(kQuarter, 3, {kE4, kF4, kE4, kD4});
         Bar(kBarLine, 7);
         Melody(kUpper);
         Notes(kQuarter, 8, {kG4});
         Melody(kLower);
         Notes(kQuarter, 8, {kE4});
       },
       {{0, 2, C5}, {2, 3, A4}, {5, 1, G4}, {0, 1, E4}, {1, 1, F4}, {2, 1, E4}, {3, 2, D4}, {5, 1, E4}}},
      {"a tie in the other staff held through its head",
       [] {
         Staves(2);
         Notes(kQuarter, 3, {kC5, kB4, kA4, kG4}, 0);
         Fermata(5, 16, 0);
         Notes(kHalf, 3, {kE4, kE4}, 1);
         TwoClicks(kTie, 3, kE4, 4, kE4, 1);
         Bar(kBarLine, 7);
         Notes(kHalf, 8, {kF4}, 0);
         Notes(kHalf, 8, {kD4}, 1);
       },
       {{0, 1, C5}, {1, 1, B4}, {2, 1.5, A4}, {3.5, 1, G4}, {4.5, 2, F4}, {0, 4.5, E4}, {4.5, 2, D4}}},
      {"a bar of the other staff a note short waits in its silence",
       [] {
         Staves(2);
         Notes(kHalf, 3, {kC5, kA4}, 0);
         Notes(kHalf, 3, {kE4, kF4}, 1);
         Bar(kBarLine, 5);
         Notes(kQuarter, 6, {kG4, kF4, kE4}, 0);
         Notes(kQuarter, 6, {kD4, kE4, kD4, kF4}, 1);
         Fermata(9, 32, 1);
         Bar(kBarLine, 10);
         Notes(kHalf, 11, {kC5}, 0);
         Notes(kHalf, 11, {kE4}, 1);
       },
       {{0, 2, C5}, {2, 2, A4}, {4, 1, G4}, {5, 1, F4}, {6, 1, E4}, {8.5, 2, C5}, {0, 2, E4}, {2, 2, F4}, {4, 1, D4},
        {5, 1, E4}, {6, 1, D4}, {7, 1.5, F4}, {8.5, 2, E4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// An accent, a staccato or a full-length mark acts on the note it is
// written at, above it or below it, in that note's melody; the other
// melody's note in its column and the notes after it sound as before.
TEST_F(StaffPlayedAsWrittenTest, EachMarkActsOnItsOwnNoteAboveOrBelow) {
  const test::TwoMelodyStaff staff{[](int melody, int column, std::initializer_list<int> slots) {
                                     Melody(melody == 2 ? kUpper : kLower);
                                     Notes(kQuarter, column, slots);
                                   },
                                   [](int key, int column, int slot) {
                                     Key(key);
                                     Click(column, slot);
                                   }};
  test::ExpectEachMarkOnItsOwnMelodyNote(staff, [this] { SetUp(); }, [this] { TearDown(); });
}

}  // namespace
}  // namespace lor::played_as_written
