// Where the staff drawing goes and at what scale. The staff drawers of
// render/staff/ are the same in both programs; what differs is the surface
// they reach (Lornum's output-device layer, or the main window and the
// print target) and whether lengths follow a zoom.
#pragma once

#include <cstdint>

namespace lor {

class Surface;

// Each program defines these: lornum/render/StaffTarget.cpp,
// lorstaff/render/StaffTarget.cpp.
//
// The surface staff drawing goes to now: the print target while PrintMode
// is 1, the score picture otherwise.
Surface& StaffSurface();
// Twips drawn per twip of the staff's fixed lengths (the 345 twips to the
// key signature, the 15 twips between beam lines …): the zoom where the
// program has one, else 1. Slot and column spacing come scaled already.
double StaffScale();
// One character of the surface's current font, its text cell's top-left
// at (x, y) twips. Codes outside 0..255 write nothing.
void StaffTextOut(Surface& surface, std::int32_t x, std::int32_t y, std::int32_t code);
// Points of the bar numbers' text face.
double BarNumberPoints();

}  // namespace lor
