// The sharps or flats of a staff row's key signature, right of its clef.
#pragma once

#include <cstdint>

namespace lor::lornum {

// clef: the row's clef code; k: key sharps (+ sharps, - flats, at most
// seven drawn); x: left edge, twips; y: the height of the row's slot 25.
// The second argument is not read.
void DrawKeySigGlyphs(std::int32_t clef, std::int32_t unused, std::int32_t k, std::int32_t x, std::int32_t y);

}  // namespace lor::lornum
