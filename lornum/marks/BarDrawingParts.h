// What the bar-cell drawing hands to the system-start drawing.
#pragma once

#include <cstdint>

#include "lornum/render/LayoutMetrics.h"
#include "platform/Rounding.h"

namespace lor::lornum {

// Twips at 100 % as drawn at the zoom, rounded: the bar drawings' fixed
// lengths.
inline std::int32_t Z(double twips) { return RoundHalfEven(twips * Zoom); }

struct BarGroupSpan {
  std::int32_t mode = 0;
  std::int32_t row = 0;
  std::int32_t p = 0;  // page row of this row
  std::int32_t s = 0;  // page row where the group starts
  std::int32_t top = 0, bottom = 0;
  std::int32_t tPrev = 0, tCur = 0, tNext = 0;
  std::int32_t dPrev = 0, dNext = 0;
  bool goesOnBelow = false;
};

// The line, bracket or brace at the start of a system, for the group that
// ends at this row. False when the group type is 0 and nothing was drawn.
bool DrawSystemStart(const BarGroupSpan& g);

}  // namespace lor::lornum
