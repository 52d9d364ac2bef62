// What the one-note marks (accent, staccato, full length) do to the note
// they are written at, read from the exported file and from the player,
// for the tests that hold every mark to its own note: above it or below
// it, in its own melody, and to no other note.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace lor::test {

// A one-note mark's tool key, the code its click writes, and what it does
// to its note with the settings of PlayAsTheWindowSetsItUp: the note
// sounds `length` times as long and is struck `velocity` times as hard as
// without the mark.
struct NoteMarkTool {
  const char* name;
  int key;
  std::int16_t code;
  double length;
  double velocity;
};
inline constexpr NoteMarkTool kNoteMarkTools[] = {
    {"an accent", 16, 100, 1, 1.1},
    {"a staccato", 17, 103, 3.0 / 7, 1},
    {"a full-length mark", 38, 105, 8.0 / 7, 1},
};

// Writes the score with `write` and reads what it sounds; writes it afresh
// with `write` and then `mark`, and expects the file and the player to
// sound every note as before but the one at `start` (quarters) with `key`,
// which the mark changes as the tool says.
void ExpectTheMarkActsOnItsNoteAlone(const NoteMarkTool& tool, const std::function<void()>& write,
                                     const std::function<void()>& mark, double start, int key,
                                     const std::function<void()>& fresh, const std::function<void()>& done);

// How a test writes a treble staff of two melodies with the editor's own
// clicks.
struct TwoMelodyStaff {
  // Quarter notes of the melody (its VoiceMode: 1 lower, 2 upper) at the
  // slots of display row 0, one a column from `column` on.
  std::function<void(int melody, int column, std::initializer_list<int> slots)> quarters;
  // A click of the tool of `key` on the cell of display row 0.
  std::function<void(int key, int column, int slot)> click;
};

// Every one-note mark, written above or below a note of either melody in
// a column where the other melody has a note too, acts on that note alone.
void ExpectEachMarkOnItsOwnMelodyNote(const TwoMelodyStaff& staff, const std::function<void()>& fresh,
                                      const std::function<void()>& done);

}  // namespace lor::test
