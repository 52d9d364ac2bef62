/*
 * Maps an index to one of 16 fixed colours; entry 12, RGB(255, 0, 0), is stored as 0x000000FF.
 */
#include "platform/Palette.h"

#include <array>

namespace lor {

Colour QBColor(int index) {
  static constexpr std::array<Colour, 16> kPalette = {
      RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(0, 128, 0),     RGB(0, 128, 128),
      RGB(128, 0, 0),     RGB(128, 0, 128),   RGB(128, 128, 0),   RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0),     RGB(0, 255, 255),
      RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(255, 255, 255),
  };
  // Has to come before the cast, which would turn -1 into a huge index.
  if (index < 0 || index > 15) return kPalette[0];
  return kPalette[static_cast<std::size_t>(index)];
}

}  // namespace lor
