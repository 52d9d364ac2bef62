#pragma once
// Chinese names of the palette symbols of the music fonts, for tooltips.
#include <string_view>

namespace lor {

// Name of character `code` of music font `font` (1 = Lorfontw1, 2 = Lorfontw2,
// the Chinese set, 3 = Lorfontw3, the Western set). Lorfontw1 names only the
// glyphs of the common palette's fixed buttons (57..66, 75..77, 80, 83..86,
// 89, 110); Lorfontw2 and Lorfontw3 name every character 33..254. Empty for
// any other font or code.
std::string_view PaletteGlyphName(int font, int code);

// The palette group that shows character `code` of Lorfontw2 or Lorfontw3.
enum class PaletteGroup { None, Common, Wind, Plucked, Bowed, Shared };
PaletteGroup PaletteGroupOf(int code);

}  // namespace lor
