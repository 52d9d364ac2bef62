#include "lorstaff/core/KeyTables.h"

#include "core/Initialisation.h"

namespace lor::lorstaff {

void BuildToolbarOfKey() {
  FillToolbarOfKeyByRanges();
  // Buttons that sit on another toolbar than their number's range says.
  struct Moved {
    int first, last, bar;
  };
  static constexpr Moved kMoved[] = {
      {11, 13, 1}, {21, 23, 2}, {38, 38, 0}, {43, 44, 0}, {55, 56, 0}, {73, 77, 0},
      {78, 79, 1}, {80, 82, 2}, {83, 83, 1}, {84, 84, 0}, {85, 87, 1}, {99, 100, 2},
  };
  for (const Moved& m : kMoved)
    for (int n = m.first; n <= m.last; ++n) ToolbarOfKey[n] = m.bar;
}

}  // namespace lor::lorstaff
