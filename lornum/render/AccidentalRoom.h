// Room for the accidentals of numbered notes. Where a digit or an
// augmentation dot stands close to the left of a note with an accidental,
// that note's column and the used columns right after it move right until
// the sign fits between with a gap on either side (the column nudge of slot
// 46, which ColumnToX adds). Empty columns further on take the move up (in
// a row without lyrics); a row that would run past its last column is
// narrowed as a whole. The nudges of the rows shown are worked out afresh
// before every page redraw (hit tests read them too) and never saved.
#pragma once

#include <cstdint>

namespace lor {
class Surface;
}  // namespace lor

namespace lor::lornum {

// The music-font character of an accidental code, 0 for none.
std::int32_t AccidentalGlyph(std::int16_t code);
// Font size of the accidental signs of numbered notes.
double AccidentalSize();
// The blank kept between a sign and the ink on either side of it, twips.
double AccidentalGap();

// Where a digit's ink begins and ends, twips from the x it is centred on.
struct DigitInkSpan {
  double left;
  double right;
};
DigitInkSpan DigitInkAround(Surface& surface);

// Lays the column nudges of the rows shown from a display row on; true when
// any of them changed (the page must then be drawn whole).
bool LayOutAccidentalRoom(std::int32_t firstDisplayRow, std::int32_t displayRows);

}  // namespace lor::lornum
