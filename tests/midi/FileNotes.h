// The notes a MIDI file sounds and the notes an imported score plays, for
// the tests that compare the two.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace lor::test {

// A note the music sounds: when, in twelfths of a quarter, and its key.
using Sounding = std::pair<int, int>;

// The melodic notes of a file (channel 10 aside), in quarters from its
// start shifted by `startQuarters`.
std::multiset<Sounding> NotesOfFile(const std::string& bytes, double startQuarters);

// The notes the current score plays, compiled and captured on a simulated clock.
std::multiset<Sounding> NotesOfScore();

// Reports the notes only one side plays.
void ExpectSameNotes(const std::multiset<Sounding>& played, const std::multiset<Sounding>& file);

}  // namespace lor::test
