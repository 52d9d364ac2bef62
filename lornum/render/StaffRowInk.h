// How far the ink of a staff row of Lornum's page (a voice shown on a
// staff) reaches below and above its note line: its staff lines, the heads,
// stems and flags of every melody of the row, ledger lines, and the marks
// of its cells (fermatas where they are drawn, articulations, octave marks
// and lines, palette symbols …). The lyrics under a staff row start below
// all of it, and the row shown under them stands low enough for its ink to
// clear them.
#pragma once

#include <cstdint>

namespace lor::lornum {

// Twips from the note line of a staff row down to the bottom of its ink,
// and up to its top (both positive where the ink reaches past the line).
struct StaffInkReach {
  double below = 0;
  double above = 0;
};
StaffInkReach StaffRowInkReach(std::int32_t row);

}  // namespace lor::lornum
