#include "lornum/core/KeyTables.h"

#include "core/Initialisation.h"

namespace lor::lornum {

void BuildToolbarOfKey() {
  FillToolbarOfKeyByRanges();
  // Buttons that sit on another toolbar than their number's range says;
  // a later entry wins.
  struct Single {
    int first, last, bar;
  };
  static constexpr Single kSingles[] = {
      {73, 77, 0}, {78, 79, 1}, {80, 81, 2}, {13, 13, 1}, {21, 23, 2},   {43, 44, 0},
      {55, 56, 0}, {11, 12, 1}, {24, 24, 0}, {38, 38, 0}, {100, 100, 2}, {73, 77, 0},
      {78, 79, 1}, {80, 82, 2}, {83, 83, 1}, {84, 85, 0}, {86, 87, 1},   {99, 99, 2},
  };
  for (const Single& s : kSingles)
    for (int n = s.first; n <= s.last; ++n) ToolbarOfKey[n] = s.bar;
}

}  // namespace lor::lornum
