#pragma once
// Colours as the drawing code stores them: a 32-bit number 0x00BBGGRR, and
// the classic 16-colour palette addressed by index.
#include <cstdint>

namespace lor {

using Colour = std::int32_t;

constexpr Colour RGB(int red, int green, int blue) {
  return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return c & 0xFF; }
constexpr int GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Colour c) { return (c >> 16) & 0xFF; }

// Colour n (0..15) of the 16-colour palette: 0 black, 9 light blue,
// 12 light red, 15 white. Indices outside 0..15 give black.
Colour QBColor(int index);

}  // namespace lor
