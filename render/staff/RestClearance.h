// Rests of two melodies on one staff: a rest of the upper melody moves up,
// a rest of the lower melody down, a staff space at a time, until it stands
// clear of the other melody's heads, as an engraver sets them.
#pragma once

#include <cstdint>

namespace lor {

// The slot at which a rest glyph of the voice mode, written at `slot` and
// lasting over the columns firstColumn..lastColumn of the row, is drawn.
// Rests of a single melody stay where they are written.
int ClearRestSlot(int slot, std::int32_t glyph, int voiceMode, int firstColumn, int lastColumn, int row);

}  // namespace lor
