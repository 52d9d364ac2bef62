/*
 * Writes short staff passages through the editor's clicks and holds what sounds to a list of
 * starts, lengths and keys. Each table entry pairs a lambda that makes the clicks with the notes
 * expected; building the table clicks nothing, and the loop at the end runs each lambda between
 * the caller's `fresh` and `done`. The click helpers press their tool's key before clicking, so
 * none depends on the tool the step before it left chosen. Each passage fills whole bars of four
 * quarters.
 */
#include "tests/playback/TiedChordTones.h"

#include <initializer_list>
#include <vector>

#include "tests/playback/WrittenOnsets.h"

namespace lor::test {

// Named apart: the unity build puts this file beside others with their own
// staff slots.
namespace tied_tones {
namespace {

// Keys for staff.key, not lengths. In the passages below a half takes two columns, a quarter or an
// eighth one, and a dot the column right of its chord.
constexpr int kHalf = -2, kQuarter = -3, kEighth = -4;
constexpr int kDot = 15, kTie = 39, kTuplet = 12, kBarLine = 13;
// Treble-clef slots and their keys.
constexpr int kC5 = 22, kB4 = 23, kA4 = 24, kG4 = 25, kF4 = 26, kE4 = 27, kD4 = 28;
// Slots count staff steps downwards while keys count semitones upwards: E4 to F4 is slot 27 to 26
// and key 64 to 65, F4 to G4 slot 26 to 25 and key 65 to 67.
constexpr int C5 = 72, B4 = 71, A4 = 69, G4 = 67, F4 = 65, E4 = 64, D4 = 62;

// A tied tone has one entry with its lengths added up, and the note it is tied into has none: a
// quarter C5 tied to another at 0 is {0, 2, C5}.
struct TiedChordCase {
  const char* name;
  std::function<void(const StaffClicks&)> write;
  // Start and length are in quarters. The order is free, since the check sorts a copy.
  std::vector<Onset> sounds;
};

// A chord of one value at the column, its tones clicked in the order given.
void Chord(const StaffClicks& staff, int valueKey, int column, std::initializer_list<int> slots, int system = 0) {
  // One key press serves the whole chord; clicks on the same column at other slots add tones to
  // it.
  staff.key(valueKey);
  for (int slot : slots) staff.click(column, slot, system);
}

// The dot tool clicked just right of the chord: every tone of it is dotted.
void Dot(const StaffClicks& staff, int column, int slot) {
  staff.key(kDot);
  // The dot fills column + 1, so the next chord must start at column + 2: after a dotted quarter
  // in column 4 the next note goes in 6.
  staff.click(column + 1, slot, 0);
}

// Both ends share the slot because a tie joins notes of one pitch. The first end is always in
// system 0; with toSystem 1 the target column may be the smaller one, since columns start again on
// the next row.
void Tie(const StaffClicks& staff, int fromColumn, int toColumn, int slot, int toSystem = 0) {
  staff.key(kTie);
  staff.click(fromColumn, slot, 0);
  staff.click(toColumn, slot, toSystem);
}

void BarLine(const StaffClicks& staff, int column, int system = 0) {
  staff.key(kBarLine);
  staff.click(column, 30, system);
}

std::vector<TiedChordCase> Cases() {
  return {
      {"two tones, the top one tied into the next chord",
       [](const StaffClicks& s) {
         Chord(s, kQuarter, 3, {kC5, kE4});
         Chord(s, kQuarter, 4, {kC5, kF4});
         Tie(s, 3, 4, kC5);
         Chord(s, kHalf, 5, {kG4});
         BarLine(s, 7);
       },
       {{0, 2, C5}, {0, 1, E4}, {1, 1, F4}, {2, 2, G4}}},
      {"two tones, the bottom one tied into the next chord, clicked bottom first",
       [](const StaffClicks& s) {
         // The tied tone is again the first one clicked, but now lies at the bottom, so click
         // order and height in the chord are told apart.
         Chord(s, kQuarter, 3, {kE4, kC5});
         Chord(s, kQuarter, 4, {kE4, kA4});
         Tie(s, 3, 4, kE4);
         Chord(s, kHalf, 5, {kG4});
         BarLine(s, 7);
       },
       {{0, 1, C5}, {0, 2, E4}, {1, 1, A4}, {2, 2, G4}}},
      {"three tones, the middle one tied into the next chord",
       [](const StaffClicks& s) {
         Chord(s, kQuarter, 3, {kC5, kA4, kE4});
         Chord(s, kQuarter, 4, {kB4, kA4, kF4});
         // The tied tone has a neighbour above and below, and both must stop at 1 while A4 goes on
         // to 2.
         Tie(s, 3, 4, kA4);
         Chord(s, kHalf, 5, {kG4, kD4});
         BarLine(s, 7);
       },
       {{0, 1, C5}, {0, 2, A4}, {0, 1, E4}, {1, 1, B4}, {1, 1, F4}, {2, 2, G4}, {2, 2, D4}}},
      {"three tones, the top one tied over the bar line",
       [](const StaffClicks& s) {
         // This half puts the chord on the bar's second half, so its tie crosses the bar line: C5
         // starts at 2 and lasts 2 + 1 = 3.
         Chord(s, kHalf, 3, {kD4});
         Chord(s, kHalf, 5, {kC5, kG4, kE4});
         BarLine(s, 7);
         Chord(s, kQuarter, 8, {kC5, kA4, kF4});
         Tie(s, 5, 8, kC5);
         Chord(s, kQuarter, 9, {kB4});
         // C5 comes back at 6, a quarter after the tied one ended at 5, and must be struck anew.
         Chord(s, kHalf, 10, {kC5});
         BarLine(s, 12);
       },
       {{0, 2, D4}, {2, 3, C5}, {2, 2, G4}, {2, 2, E4}, {4, 1, A4}, {4, 1, F4}, {5, 1, B4}, {6, 2, C5}}},
      {"three tones, the bottom one tied over the bar line into a lone note",
       [](const StaffClicks& s) {
         Chord(s, kHalf, 3, {kD4});
         Chord(s, kHalf, 5, {kC5, kG4, kE4});
         BarLine(s, 7);
         // With only the tied E4 in this column nothing is struck at 4; the next onset is F4 at 5.
         Chord(s, kQuarter, 8, {kE4});
         Tie(s, 5, 8, kE4);
         Chord(s, kQuarter, 9, {kF4});
         Chord(s, kHalf, 10, {kG4});
         BarLine(s, 12);
       },
       {{0, 2, D4}, {2, 2, C5}, {2, 2, G4}, {2, 3, E4}, {5, 1, F4}, {6, 2, G4}}},
      {"two tones, the top one tied over the end of the row",
       [](const StaffClicks& s) {
         Chord(s, kHalf, 3, {kD4});
         Chord(s, kHalf, 5, {kC5, kE4});
         BarLine(s, 7);
         Chord(s, kQuarter, 3, {kC5, kF4}, 1);
         // From column 5 of the first row to column 3 of the second. The row break adds no time,
         // so C5 sounds from 2 to 5.
         Tie(s, 5, 3, kC5, 1);
         Chord(s, kQuarter, 4, {kG4}, 1);
         Chord(s, kHalf, 5, {kA4}, 1);
         BarLine(s, 7, 1);
       },
       {{0, 2, D4}, {2, 3, C5}, {2, 2, E4}, {4, 1, F4}, {5, 1, G4}, {6, 2, A4}}},
      {"three tones, the bottom one tied over the end of the row into a chord",
       [](const StaffClicks& s) {
         Chord(s, kHalf, 3, {kD4});
         Chord(s, kHalf, 5, {kB4, kG4, kE4});
         BarLine(s, 7);
         Chord(s, kQuarter, 3, {kC5, kA4, kE4}, 1);
         // C5 and A4 are struck at 4 above the E4 that still sounds from 2, so the new row's chord
         // starts with only two of its three tones.
         Tie(s, 5, 3, kE4, 1);
         Chord(s, kQuarter, 4, {kF4}, 1);
         Chord(s, kHalf, 5, {kG4}, 1);
         BarLine(s, 7, 1);
       },
       {{0, 2, D4}, {2, 2, B4}, {2, 2, G4}, {2, 3, E4}, {4, 1, C5}, {4, 1, A4}, {5, 1, F4}, {6, 2, G4}}},
      {"two tones, the top one tied on through three chords",
       [](const StaffClicks& s) {
         Chord(s, kQuarter, 3, {kC5, kE4});
         Chord(s, kQuarter, 4, {kC5, kF4});
         Chord(s, kQuarter, 5, {kC5, kG4});
         // Two ties meeting on the middle C5, or one tie passing over it, must give the same {0,
         // 3, C5}: one onset lasting 1 + 1 + 1.
         if (s.noteEndsAndStartsATie) {
           Tie(s, 3, 4, kC5);
           Tie(s, 4, 5, kC5);
         } else {
           Tie(s, 3, 5, kC5);
         }
         Chord(s, kQuarter, 6, {kA4});
         BarLine(s, 7);
       },
       {{0, 3, C5}, {0, 1, E4}, {1, 1, F4}, {2, 1, G4}, {3, 1, A4}}},
      {"three tones, the top and the bottom one tied into the next chord, the middle one moving",
       [](const StaffClicks& s) {
         Chord(s, kQuarter, 3, {kC5, kA4, kE4});
         Chord(s, kQuarter, 4, {kC5, kG4, kE4});
         // Two ties join the same pair of chords. Each must hold its own pitch to 2 while A4 stops
         // at 1 and G4 starts there.
         Tie(s, 3, 4, kC5);
         Tie(s, 3, 4, kE4);
         Chord(s, kHalf, 5, {kF4});
         BarLine(s, 7);
       },
       {{0, 2, C5}, {0, 1, A4}, {0, 2, E4}, {1, 1, G4}, {2, 2, F4}}},
      {"the last chord of an eighth triplet, its top tone tied into a quarter chord",
       [](const StaffClicks& s) {
         Chord(s, kEighth, 3, {kC5, kE4});
         Chord(s, kEighth, 4, {kB4, kF4});
         Chord(s, kEighth, 5, {kA4, kG4});
         // The tuplet is clicked on its first and last chord and takes in the one between. Each
         // eighth then lasts 1/3, so the tied A4 starts at 2/3 and lasts 1/3 + 1 = 4/3.
         s.key(kTuplet);
         s.click(3, kC5, 0);
         s.click(5, kA4, 0);
         Chord(s, kQuarter, 6, {kA4, kE4});
         Tie(s, 5, 6, kA4);
         Chord(s, kHalf, 7, {kF4});
         BarLine(s, 9);
       },
       {{0, 1.0 / 3, C5},
        {0, 1.0 / 3, E4},
        {1.0 / 3, 1.0 / 3, B4},
        {1.0 / 3, 1.0 / 3, F4},
        {2.0 / 3, 4.0 / 3, A4},
        {2.0 / 3, 1.0 / 3, G4},
        {1, 1, E4},
        {2, 2, F4}}},
      {"the top tone tied into a dotted chord",
       [](const StaffClicks& s) {
         Chord(s, kQuarter, 3, {kC5, kE4});
         Chord(s, kQuarter, 4, {kC5, kF4});
         Dot(s, 4, kC5);
         // The dot lengthens the tie's second note, so C5 lasts 1 + 1.5 = 2.5, and F4, dotted with
         // it, 1.5.
         Tie(s, 3, 4, kC5);
         Chord(s, kEighth, 6, {kG4});
         Chord(s, kQuarter, 7, {kA4});
         BarLine(s, 8);
       },
       {{0, 2.5, C5}, {0, 1, E4}, {1, 1.5, F4}, {2.5, 0.5, G4}, {3, 1, A4}}},
      {"a dotted quarter's top tone tied into the eighth after it",
       [](const StaffClicks& s) {
         Chord(s, kQuarter, 3, {kA4, kF4});
         Dot(s, 3, kA4);
         Chord(s, kEighth, 5, {kA4, kD4});
         // Here the dot is on the tie's first note: A4 lasts 1.5 + 0.5 = 2, while F4 stops at 1.5,
         // where D4 starts.
         Tie(s, 3, 5, kA4);
         Chord(s, kHalf, 6, {kG4});
         BarLine(s, 8);
       },
       {{0, 2, A4}, {0, 1.5, F4}, {1.5, 0.5, D4}, {2, 2, G4}}},
      {"a dotted half's bottom tone tied over the bar line",
       [](const StaffClicks& s) {
         Chord(s, kHalf, 3, {kC5, kE4});
         Dot(s, 3, kC5);
         Chord(s, kQuarter, 5, {kD4});
         BarLine(s, 6);
         Chord(s, kQuarter, 7, {kG4, kE4});
         // The tie passes over D4, which sounds at 3 inside the held E4 of 3 + 1 = 4 quarters. The
         // E4 at 7 is a new onset.
         Tie(s, 3, 7, kE4);
         Chord(s, kHalf, 8, {kF4});
         Chord(s, kQuarter, 10, {kE4});
         BarLine(s, 11);
       },
       {{0, 3, C5}, {0, 4, E4}, {3, 1, D4}, {4, 1, G4}, {5, 2, F4}, {7, 1, E4}}},
  };
}

}  // namespace
}  // namespace tied_tones

// The length and tempo settings must be in place when the notes are checked, because nothing here
// sets them.
void ExpectEachTiedChordToneHeldAlone(const StaffClicks& staff, const std::function<void()>& fresh,
                                      const std::function<void()>& done) {
  for (const tied_tones::TiedChordCase& c : tied_tones::Cases()) {
    SCOPED_TRACE(c.name);
    fresh();
    c.write(staff);
    // The checks inside do not end the test on a mismatch, so `done` still runs and the later
    // cases are still tried.
    ExpectPlayedAsWritten(c.sounds);
    done();
  }
}

}  // namespace lor::test
