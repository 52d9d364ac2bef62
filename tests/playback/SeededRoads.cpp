#include "tests/playback/SeededRoads.h"

namespace lor::test {

SeededRoad PickRoad(int shape, int numerator, std::mt19937& rng) {
  const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // A pickup needs a bar of two beats or more.
  if (shape >= 11 && numerator < 2) shape = 1;
  SeededRoad r;
  std::vector<Boundary>& b = r.boundaries;
  const auto boundaries = [&](int count) {
    b.assign(static_cast<std::size_t>(count + 1), Boundary{{kBar}});
    b.front().keys.clear();
  };
  switch (shape) {
    case 0:  // A B C D, the metre changing for the last two
      boundaries(4);
      r.road = {0, 1, 2, 3};
      r.changeAt = 2;
      r.what = "bars";
      break;
    case 1:  // A |: B :| C
      boundaries(3);
      b[1].keys = {kRepeatStart};
      b[2].keys = {kRepeatEnd};
      r.road = {0, 1, 1, 2};
      r.what = "a repeat";
      break;
    case 2:  // |: A :| B, from the start
      boundaries(2);
      b[0].keys = {kRepeatStart};
      b[1].keys = {kRepeatEnd};
      r.road = {0, 0, 1};
      r.what = "a repeat from the start";
      break;
    case 3:  // A :| B, back to the start
      boundaries(2);
      b[1].keys = {kRepeatEnd};
      r.road = {0, 0, 1};
      r.what = "a repeat's end alone";
      break;
    case 4:  // A |: B [1. C :| [2. D ] E
      boundaries(5);
      b[1].keys = {kRepeatStart};
      b[3].keys = {kRepeatEnd};
      r.endings = {{"1.", 2, 2, pick(2) == 0}, {"2.", 3, 3, true}};
      r.road = {0, 1, 2, 1, 3, 4};
      r.what = "first and second endings";
      break;
    case 5:  // A FINE B D.C.
      boundaries(2);
      b[1].keys = {kFine};
      b[2].keys = {kDaCapo};
      r.road = {0, 1, 0};
      r.what = "D.C. al Fine";
      break;
    case 6:  // A SEGNO B FINE C D.S.
      boundaries(3);
      b[1].keys = {kSegno};
      b[2].keys = {kFine};
      b[3].keys = {kDalSegno};
      r.road = {0, 1, 2, 1};
      r.what = "D.S. al Fine";
      break;
    case 7:  // A FINE |: B [1. C :|] D.C.
      boundaries(3);
      b[1].keys = {kFine, kRepeatStart};
      b[3].keys = {kRepeatEnd, kDaCapo};
      r.endings = {{"1.", 2, 2, pick(2) == 0}};
      r.road = {0, 1, 2, 1, 0};
      r.what = "a D.C. after the repeat that closes a first ending";
      break;
    case 8:  // |: A [1. B :|] D.C. C
      boundaries(3);
      b[0].keys = {kRepeatStart};
      b[2].keys = {kRepeatEnd, kDaCapo};
      r.endings = {{"1.", 1, 1, pick(2) == 0}};
      r.road = {0, 1, 0, 0, 2};
      r.what = "a D.C. after a first ending, the music going on";
      break;
    case 9:  // A |: B :|: C :| D
      boundaries(4);
      b[1].keys = {kRepeatStart};
      b[2].keys = {kEndAndStart};
      b[3].keys = {kRepeatEnd};
      r.road = {0, 1, 1, 2, 2, 3};
      r.what = "a repeat's end and start in one bar line";
      break;
    case 10:  // A |: B :| C D.C.: the repeat once only
      boundaries(3);
      b[1].keys = {kRepeatStart};
      b[2].keys = {kRepeatEnd};
      b[3].keys = {kDaCapo};
      r.road = {0, 1, 1, 2, 0, 1, 2};
      r.what = "a D.C. after a repeat";
      break;
    case 11:  // P | A | B :| C: the pickup and B make a bar
      boundaries(4);
      b[3].keys = {kRepeatEnd};
      r.road = {0, 1, 2, 0, 1, 2, 3};
      r.pickupUnits = 1 + pick(numerator - 1);
      r.pickupRestBar = 2;
      r.what = "a pickup and a repeat from the start";
      break;
    default:  // P | A FINE B D.C.: the pickup and B make a bar
      boundaries(3);
      b[2].keys = {kFine};
      b[3].keys = {kDaCapo};
      r.road = {0, 1, 2, 0, 1};
      r.pickupUnits = 1 + pick(numerator - 1);
      r.pickupRestBar = 2;
      r.what = "a pickup and a D.C. al Fine";
      break;
  }
  return r;
}

}  // namespace lor::test
