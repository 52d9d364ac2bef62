// Staff scores written with the editor's own clicks (note values, the
// melody keys, the tuplet, tie, fermata, bar-line and repeat tools) and
// MIDI-keyboard entry sound as the page shows them: the exported file and
// the player both start and hold every note where it is written, empty
// bars of one staff and both melodies of a staff included. How each mark
// acts on its own note: marks_played_as_written_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "marks/MarksTexts.h"
#include "render/VisibleRows.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"
#include "tests/lorstaff/playback/PlayedAsWrittenFixture.h"
#include "tests/playback/ClickedPlayTest.h"
#include "tests/playback/LongBars.h"
#include "tests/playback/SeededScores.h"
#include "tests/playback/StoredFirstEndings.h"
#include "tests/playback/TiedChordTones.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::played_as_written {
namespace {

using test::Onset;
using test::WrittenCase;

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
      {"quarters played on the keyboard, then a chord held over the bar line, tied tone by tone",
       [] {
         Bar(kBarLine, 19);
         InitMidiKeyboardInput();
         Played(3, {E4, F4, G4}, 700);
         PlayedTogether(15, {C5, E4}, 1000);  // a half from the last beat
         Played(25, {D4}, 700);
       },
       {{0, 1, E4}, {1, 1, F4}, {2, 1, G4}, {3, 2, C5}, {3, 2, E4}, {5, 1, D4}}},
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

// Scores generated from a seed in every metre, written with the program's
// tools, saved and opened again: the page, the exported file and the
// player sound the notes a musician reads, on the road through their
// repeats, endings and jumps.
TEST_F(StaffPlayedAsWrittenTest, SeededScoresSoundAsThePageReads) {
  test::SeededEntry entry;
  entry.key = [](int key) { Key(key); };
  entry.click = [](int column, int slot, int displayRow, int stack) { Click(column, slot, displayRow, stack); };
  entry.fresh = [this](int voices, unsigned) {
    SetUp();
    Staves(voices);
  };
  entry.done = [this] { TearDown(); };
  entry.extension = ".mus";
  test::ExpectSeededScoresPlayedAsWritten(entry, 20261217);
}

// Bars longer than the beat accents' seventeen beats (18/16 to 25/16, 40/8,
// as a file or an import brings them) sound every note they hold, the
// last ones too, and the next bar starts on time.
TEST_F(StaffPlayedAsWrittenTest, EveryNoteOfABarLongerThanSeventeenBeatsSounds) {
  constexpr int kSixteenth = -5;
  constexpr int kC4 = 29;
  test::LongBarEntry entry;
  entry.fresh = [this] { SetUp(); };
  entry.done = [this] { TearDown(); };
  entry.note = [](int i, int column, int denominator) {
    Key(denominator == 16 ? kSixteenth : kEighth);
    Click(column, std::array{kC4, kD4, kE4, kF4, kG4}[static_cast<std::size_t>(i % 5)]);
  };
  entry.barLine = [](int column) { Bar(kBarLine, column); };
  entry.quarter = [](int column) { Notes(kQuarter, column, {kG4}); };
  test::ExpectEveryNoteOfLongBarsToSound(entry);
}

// An octave line ("增加后面八度" clicked above a note, "降低后面八度" below
// one) sounds the notes from its mark on an octave higher (lower), in the
// exported file as from the player, over a bar line, until a mark of the
// other kind ends it; the notes before it keep their octave.
TEST_F(StaffPlayedAsWrittenTest, AnOctaveLineSoundsItsNotesInItsOctave) {
  constexpr int kOctaveUp = 43, kOctaveDown = 44;
  constexpr int C6 = 84, D5 = 74, E5 = 76, F5 = 77, G5 = 79, B3 = 59, C4 = 60;
  const auto line = [](int key, int column, int slot) {
    Key(key);
    Click(column, slot);
  };
  const WrittenCase cases[] = {
      {"up from the first note",
       [&line] {
         Notes(kQuarter, 3, {kC5, kD4, kE4, kF4});
         line(kOctaveUp, 3, 12);
         Bar(kBarLine, 7);
         Notes(kQuarter, 8, {kG4});
       },
       {{0, 1, C6}, {1, 1, D5}, {2, 1, E5}, {3, 1, F5}, {4, 1, G5}}},
      {"up from the third note, back down after the bar line",
       [&line] {
         Notes(kQuarter, 3, {kC5, kD4, kE4, kF4});
         line(kOctaveUp, 5, 12);
         Bar(kBarLine, 7);
         Notes(kQuarter, 8, {kG4, kA4});
         line(kOctaveDown, 9, 12);
       },
       {{0, 1, C5}, {1, 1, D4}, {2, 1, E5}, {3, 1, F5}, {4, 1, G5}, {5, 1, A4}}},
      {"down from the second note",
       [&line] {
         Notes(kQuarter, 3, {kC5, kB4, kC5});
         line(kOctaveDown, 4, 32);
         Notes(kQuarter, 6, {kD4});
       },
       {{0, 1, C5}, {1, 1, B3}, {2, 1, C4}, {3, 1, D4 - 12}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// Two melodies written on one staff with the melody keys both sound, each
// timed from the bar's start on its own, whichever column a note stands
// in; a note the two share sounds once, a tie in one melody does not
// move the other, and a tone tied from one chord of a melody into its
// next sounds for the whole tie while the chords' other tones keep their
// own value.
TEST_F(StaffPlayedAsWrittenTest, EveryMelodyOfAStaffSoundsInItsOwnTime) {
  const WrittenCase cases[] = {
      {"the upper melody in quarters, the lower in halves under them",
       [] {
         Melody(kUpper);
         Notes(kQuarter, 3, {kC5, kB4, kA4, kG4});
         Melody(kLower);
         Notes(kHalf, 3, {kE4});
         Notes(kHalf, 5, {kF4});
         Bar(kBarLine, 7);
         Melody(kUpper);
         Notes(kQuarter, 8, {kC5});
         Melody(kLower);
         Notes(kQuarter, 8, {kE4});
       },
       {{0, 1, C5}, {1, 1, B4}, {2, 1, A4}, {3, 1, G4}, {4, 1, C5}, {0, 2, E4}, {2, 2, F4}, {4, 1, E4}}},
      {"the lower melody's second half written under the upper one's second quarter",
       [] {
         Melody(kUpper);
         Notes(kQuarter, 3, {kC5, kB4, kA4, kG4});
         Melody(kLower);
         Notes(kHalf, 3, {kE4, kF4});
         Bar(kBarLine, 7);
         Melody(kUpper);
         Notes(kQuarter, 8, {kC5});
       },
       {{0, 1, C5}, {1, 1, B4}, {2, 1, A4}, {3, 1, G4}, {4, 1, C5}, {0, 2, E4}, {2, 2, F4}}},
      {"a note both melodies share",
       [] {
         Melody(kUpper);
         Notes(kQuarter, 3, {kC5});
         Melody(kLower);
         Notes(kQuarter, 3, {kE4});
         BothMelodies();
         Notes(kHalf, 4, {kG4});
         Melody(kUpper);
         Notes(kQuarter, 6, {kA4});
         Melody(kLower);
         Notes(kQuarter, 6, {kF4});
         Bar(kBarLine, 7);
       },
       {{0, 1, C5}, {0, 1, E4}, {1, 2, G4}, {3, 1, A4}, {3, 1, F4}}},
      {"the upper melody tied over the bar line, the lower one moving",
       [] {
         Melody(kUpper);
         Notes(kHalf, 3, {kA4});
         Notes(kHalf, 5, {kC5});
         Melody(kLower);
         Notes(kQuarter, 3, {kE4, kF4, kE4, kF4});
         Bar(kBarLine, 7);
         Melody(kUpper);
         Notes(kQuarter, 8, {kC5, kB4});
         Notes(kHalf, 10, {kA4});
         TwoClicks(kTie, 5, kC5, 8, kC5);
         Melody(kLower);
         Notes(kHalf, 8, {kE4});
         Notes(kHalf, 10, {kD4});
         Bar(kBarLine, 12);
       },
       {{0, 2, A4}, {2, 3, C5}, {5, 1, B4}, {6, 2, A4}, {0, 1, E4}, {1, 1, F4}, {2, 1, E4}, {3, 1, F4}, {4, 2, E4},
        {6, 2, D4}}},
      {"a tone of the lower melody's chord tied into its next chord, the chord's other tone moving on",
       [] {
         Melody(kUpper);
         Notes(kHalf, 3, {kC5});
         Melody(kLower);
         Notes(kQuarter, 3, {kG4});
         Notes(kQuarter, 3, {kD4});
         Notes(kQuarter, 4, {kF4});
         Notes(kQuarter, 4, {kD4});
         TwoClicks(kTie, 3, kD4, 4, kD4);
         Bar(kBarLine, 5);
       },
       {{0, 2, C5}, {0, 1, G4}, {0, 2, D4}, {1, 1, F4}}},
      {"the lower melody's top tone tied into its next chord, the tone under it moving on",
       [] {
         Melody(kUpper);
         Notes(kHalf, 3, {kC5});
         Melody(kLower);
         Notes(kQuarter, 3, {kG4});
         Notes(kQuarter, 3, {kD4});
         Notes(kQuarter, 4, {kG4});
         Notes(kQuarter, 4, {kE4});
         TwoClicks(kTie, 3, kG4, 4, kG4);
         Bar(kBarLine, 5);
       },
       {{0, 2, C5}, {0, 2, G4}, {0, 1, D4}, {1, 1, E4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// A tone of a chord tied into a later note of its pitch, the chord's other
// tones not, sounds from its chord's start for the whole tie, on top, at
// the bottom or in the middle of its chord, within the bar, over the bar
// line or over the end of the row, from a plain or a dotted value; the
// other tones keep their own.
TEST_F(StaffPlayedAsWrittenTest, AToneTiedOutOfAChordSoundsForTheWholeTie) {
  const test::StaffClicks staff{[](int key) { Key(key); },
                                [](int column, int slot, int system) { Click(column, slot, system); }};
  test::ExpectEachTiedChordToneHeldAlone(staff, [this] { SetUp(); }, [this] { TearDown(); });
}

// A unison of the two melodies written with the melody keys, in F major
// (the middle line is B flat): where the values agree the two clicks make
// one note of both, which sounds once; where they differ the second note
// stands beside the first and each melody keeps its own, every later note
// in its time, and the key, struck once, sounds until the longer ends.
TEST_F(StaffPlayedAsWrittenTest, AUnisonOfTheTwoMelodiesKeepsEveryNote) {
  constexpr int kD5 = 21, Bb4 = 70, D5 = 74;
  const auto inF = [] { SetHeadCell(0, 0, -1); };
  // Each melody's two halves from the unison B flat.
  const auto upperHalves = [] {
    Melody(kUpper);
    Notes(kHalf, 3, {kB4});
    Notes(kHalf, 5, {kC5});
  };
  const auto lowerHalves = [] {
    Melody(kLower);
    Notes(kHalf, 3, {kB4});
    Notes(kHalf, 5, {kA4});
  };
  const WrittenCase cases[] = {
      {"the upper melody's half, then the lower melody's half on it",
       [&] {
         inF();
         upperHalves();
         lowerHalves();
         Bar(kBarLine, 7);
       },
       {{0, 2, Bb4}, {2, 2, C5}, {2, 2, A4}}},
      {"the lower melody's half first",
       [&] {
         inF();
         lowerHalves();
         upperHalves();
         Bar(kBarLine, 7);
       },
       {{0, 2, Bb4}, {2, 2, C5}, {2, 2, A4}}},
      {"the upper melody's half, the lower melody's quarter on it",
       [&] {
         inF();
         upperHalves();
         Melody(kLower);
         Notes(kQuarter, 3, {kB4});
         Notes(kQuarter, 5, {kA4});
         Notes(kHalf, 6, {kG4});
         Bar(kBarLine, 7);
       },
       {{0, 2, Bb4}, {1, 1, A4}, {2, 2, C5}, {2, 2, G4}}},
      {"the lower melody's quarter on the upper's half, its next note written first",
       [&] {
         inF();
         Melody(kUpper);
         Notes(kHalf, 4, {kB4});
         Notes(kHalf, 6, {kC5});
         Melody(kLower);
         Notes(kQuarter, 5, {kA4});
         Notes(kQuarter, 4, {kB4});
         Notes(kHalf, 6, {kG4});
         Bar(kBarLine, 7);
       },
       {{0, 2, Bb4}, {1, 1, A4}, {2, 2, C5}, {2, 2, G4}}},
      {"a half both melodies share, then the upper melody's quarter on it",
       [&] {
         inF();
         BothMelodies();
         Notes(kHalf, 3, {kB4});
         Melody(kUpper);
         Notes(kQuarter, 3, {kB4});
         Notes(kQuarter, 5, {kC5});
         Notes(kHalf, 6, {kD5});
         Melody(kLower);
         Notes(kHalf, 5, {kA4});
         Bar(kBarLine, 7);
       },
       {{0, 2, Bb4}, {1, 1, C5}, {2, 2, D5}, {2, 2, A4}}},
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

// A first bar short of its metre in every staff is played as a pickup;
// with the duration check shown (✓) the status bar says so, so that a note
// missing from the first bar is seen. A staff whose first bar holds less
// than another staff's has a hole in it: the check shows its bar line in
// red and says so. A first bar that is whole, or empty, is neither, and
// nothing is said.
TEST_F(StaffPlayedAsWrittenTest, TheDurationCheckSaysWhenTheFirstBarIsPlayedAsAPickup) {
  constexpr int kEraser = 29;
  struct Case {
    const char* name;
    std::function<void()> write;
    const char* said;
    std::vector<int> redStaves;  // whose first bar line (column 7) the check marks
  };
  const Case cases[] = {
      {"a note erased from the first bar",
       [] {
         Notes(kQuarter, 3, {kC5, kB4, kA4, kG4});
         Bar(kBarLine, 7);
         Notes(kQuarter, 8, {kF4, kE4, kF4, kG4});
         Bar(kBarLine, 12);
         Key(kEraser);
         Click(4, kB4);
       },
       MsgFirstBarTakenAsPickup,
       {}},
      {"a whole first bar",
       [] {
         Notes(kQuarter, 3, {kC5, kB4, kA4, kG4});
         Bar(kBarLine, 7);
         Notes(kQuarter, 8, {kF4});
       },
       "",
       {}},
      {"two staves, the first bar whole in the lower one",
       [] {
         Staves(2);
         Notes(kQuarter, 3, {kC5, kB4, kA4}, 0);
         Notes(kHalf, 3, {kE4}, 1);
         Notes(kHalf, 5, {kF4}, 1);
         Bar(kBarLine, 7);
         Notes(kQuarter, 8, {kF4}, 0);
       },
       MsgFirstBarShortInAVoice,
       {0}},
      {"two staves, a note erased from each, the upper one's a half",
       [] {
         Staves(2);
         Notes(kQuarter, 3, {kC5, kB4, kA4, kG4}, 0);
         Notes(kHalf, 3, {kE4}, 1);
         Notes(kHalf, 5, {kF4}, 1);
         Bar(kBarLine, 7);
         Notes(kQuarter, 8, {kF4}, 0);
         Notes(kQuarter, 8, {kE4}, 1);
         Key(kEraser);
         Click(6, kG4, 0);
         Click(3, kE4, 1);
       },
       MsgFirstBarTakenAsPickup,
       {1}},
      {"an empty first bar",
       [] {
         Bar(kBarLine, 5);
         Notes(kQuarter, 6, {kC5, kB4});
       },
       "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.write();
    EXPECT_EQ(PressDurationCheck(), c.said);
    ASSERT_EQ(Settings.Int(si::ShowDurationCheck), 1);
    for (int staff = 0; staff < Settings.Int(si::VoiceCount); ++staff) {
      const bool red = std::find(c.redStaves.begin(), c.redStaves.end(), staff) != c.redStaves.end();
      EXPECT_EQ(At(7, kSlotBarLine, staff).Velocity == 1, red) << "staff " << staff;
    }
    EXPECT_EQ(PressDurationCheck(), "") << "the check hidden says nothing";
    TearDown();
  }
}

// A score stored with a repeat and a first ending plays what its page
// shows wherever the ending's end mark stands: on the repeat's bar line, on
// the ending's last note, or on the note where the music goes on, as scores
// were once written. The first ending sounds once, and the notes after it
// follow on the second pass.
TEST_F(StaffPlayedAsWrittenTest, AStoredFirstEndingPlaysWhereverItsEndMarkStands) {
  test::ExpectEachStoredFirstEndingPlayedAsWritten("tests/lorstaff/playback/fixtures", ".mus", [this] { SetUp(); }, [this] { TearDown(); });
}

// Whatever bar closes a first ending (a repeat, a D.S., a D.C., a Fine),
// with or without a repeat inside it, and before a second ending, and
// wherever its end mark stands, the stored score plays as written.
TEST_F(StaffPlayedAsWrittenTest, EveryStoredFirstEndingPlaysAsWrittenWhateverBarClosesIt) {
  test::ExpectEveryStoredEndingPlayedAsWritten("tests/lorstaff/playback/fixtures", ".mus", [this] { SetUp(); },
                                               [this] { TearDown(); });
}

}  // namespace
}  // namespace lor::played_as_written
