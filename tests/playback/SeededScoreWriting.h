// A seeded score (SeededScore.h) laid out on the rows and written through
// a program's own entry (SeededScores.h): the toolbar keys and clicks a
// user makes, the grace-note window's choices and the key windows' too.
#pragma once

#include <vector>

#include "tests/playback/SeededScore.h"
#include "tests/playback/SeededScores.h"

namespace lor::test {

struct Place {
  int column = 0;
  int system = 0;
};

struct Layout {
  std::vector<std::vector<std::vector<Place>>> notes;  // bar, voice, note: the main note's column
  std::vector<std::vector<Place>> boundaries;          // a place for each bar line
  std::vector<std::vector<Place>> lineEnds;            // bar, voice: an octave line's end mark
  Place keyMark;                                       // the new key's mark on numbered rows
  int systems = 1;
};

// Lays the score out on the rows: two voices keep their bars in the same
// columns, a bar going to the next system where it does not fit; a single
// voice's bar runs on over the row's end between its notes (a triplet
// whole on one row). A bar with a new key starts a system, after a column
// for the key's mark. A tie whose notes land on two systems is dropped,
// an octave line whose end would, and a numbered note's grace notes where
// the cells beside it hold another group's.
Layout LayOut(SeededScore& s);

// The opening key and clef, the new key and the metre change, then the
// notes, bar lines, ties, triplets, octave lines, endings and grace notes.
void WriteSeededScore(const SeededScore& s, const Layout& l, const SeededEntry& entry);

}  // namespace lor::test
