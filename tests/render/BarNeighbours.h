// The notes either side of a bar line, for the page tests of a sign that
// stands on the bar: each case puts the two columns from `column`, those
// before the bar or those after it.
#pragma once

#include <cstdint>

#include "tests/render/StaffScores.h"

namespace lor::test {

using PutNotes = void (*)(int column, int row, bool before);

struct Neighbours {
  const char* name;
  bool staff;  // on a staff, else on a numbered row
  PutNotes put;
};

inline constexpr std::uint8_t kNeighbourQuarter = 12, kNeighbourEighth = 24;

// Two quarters on the staff at slots `first` and `second`.
inline void Quarters(int column, int row, int first, int second) {
  PutStaffChord(column, row, {{first, kNeighbourQuarter}});
  PutStaffChord(column + 1, row, {{second, kNeighbourQuarter}});
}

// Two eighths on the staff at slots `first` and `second`, beamed.
inline void Beamed(int column, int row, int first, int second) {
  PutStaffChord(column, row, {{first, kNeighbourEighth}});
  PutStaffChord(column + 1, row, {{second, kNeighbourEighth}});
  BeamColumns(row, {column, column + 1});
}

}  // namespace lor::test
