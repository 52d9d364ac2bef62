// The notes of a seeded score (SeededScore.h) as its page shows them, read
// back from the cells the program wrote, and as they were meant.
#pragma once

#include <ostream>
#include <vector>

#include "tests/playback/SeededScore.h"

namespace lor::test {

// A note or chord as a musician reads it: the keys of its tones (the
// degree with its octave dots in the key in force, or the staff place
// under the clef and the signature; under an octave line an octave off),
// its written value, and the keys of the grace notes before it.
struct PageNote {
  std::vector<int> keys;
  int valueCode = 0;
  std::vector<int> graces;
  bool operator==(const PageNote&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PageNote& n);

// Each voice's notes along its rows, column by column.
std::vector<std::vector<PageNote>> ReadPage(const SeededScore& s);

// The notes of the score as written, in the same form.
std::vector<std::vector<PageNote>> WrittenPage(const SeededScore& s);

}  // namespace lor::test
