// The arrangements of bars the seeded scores take (SeededScore.h): the bar
// lines between the bars, the endings and the road a musician takes.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "tests/playback/SeededScore.h"

namespace lor::test {

struct SeededRoad {
  std::string what;
  std::vector<Boundary> boundaries;  // before bar i; the last after the last bar
  std::vector<Ending> endings;
  std::vector<int> road;
  int changeAt = -1;  // the bar a metre change starts, -1 none
  // A pickup of this many beats (0: none) and the bar that holds the rest
  // of its bar, ending the repeat or leading back by a D.C.
  int pickupUnits = 0;
  int pickupRestBar = -1;
};

// Arrangement `shape` (0 .. 12) for bars of `numerator` beats; `rng` picks
// where an ending's end mark goes and how long a pickup is.
SeededRoad PickRoad(int shape, int numerator, std::mt19937& rng);

}  // namespace lor::test
