// Scores generated from a seed, written through a program's own entry (the
// toolbar dispatcher and the placement routine), saved by its own writer
// and opened again, in every metre the voice window offers (x/1 to x/16)
// and a few longer ones a file brings: bars full and short (a pickup, a
// short bar before a repeat or a jump); notes, rests, ties held over
// several notes, dots, triplets, chords, grace notes, octave dots and
// octave lines up and down; the key, a new key and a metre change;
// repeats, endings, D.S., D.C. and Fine in every arrangement; several
// voices, numbered and on staves. Each score holds the notes a musician
// reads from its page, in the order the road through its bars takes them:
// the page read back from the cells, the exported file and the player
// must sound exactly those, grace notes drawn and not played.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lor::test {

// How a program writes: its toolbar keys and clicks on the score picture
// (as PlaceTest has them), and the score it starts from.
struct SeededEntry {
  std::function<void(int key)> key;
  std::function<void(int column, int slot, int displayRow, int stack)> click;
  // A new score of `voices` voices, the voices of `staffVoices` (a bit a
  // voice) on staves, the others numbered, treble clef, no key.
  std::function<void(int voices, unsigned staffVoices)> fresh;
  std::function<void()> done;
  // Voices on numbered rows the program writes; Lorstaff's voices are all
  // staves.
  bool numberedVoices = false;
  std::string extension;  // of the program's score files
};

// Every metre x/1 .. x/16 (x up to 16) and 18/16, 21/16, 25/16 and 40/8,
// a score each from `seed`: the page, the exported file and the player
// agree with each other and with the road a musician reads.
void ExpectSeededScoresPlayedAsWritten(const SeededEntry& entry, std::uint32_t seed);

}  // namespace lor::test
