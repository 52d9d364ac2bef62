#pragma once
// Conversion of computed values to integers. Drawing and hit tests must round
// identically, so every such conversion goes through these helpers.
#include <cmath>
#include <cstdint>

namespace lor {

// Nearest integer, halves to the even neighbour: 8422.5 -> 8422, 7.5 -> 8,
// -2.5 -> -2. Works for any value whose result fits an int32.
inline std::int32_t RoundHalfEven(double value) {
  // Whole values, most of what is rounded (settings, positions), need no
  // floor.
  if (value >= -2147483648.0 && value <= 2147483647.0) {
    const auto whole = static_cast<std::int32_t>(value);
    if (static_cast<double>(whole) == value) return whole;
  }
  const double lower = std::floor(value);
  const double diff = value - lower;
  double result;
  if (diff < 0.5) {
    result = lower;
  } else if (diff > 0.5) {
    result = lower + 1.0;
  } else {
    result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
  }
  return static_cast<std::int32_t>(result);
}

// The usual name for the same conversion where ported code says CInt/CLng.
inline std::int32_t CInt(double value) { return RoundHalfEven(value); }

// Toward zero, for the few places that truncate instead (Fix).
inline std::int32_t Fix(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

}  // namespace lor
