// Room between the columns of a numbered row. Where a digit, an
// augmentation dot or a bar line stands close to the left of a note or a
// bar line, that column and the used columns after it move right (the
// column nudge of slot 46, which ColumnToX adds) until the ink on either
// side is apart: by a quarter of a digit within a beat, a hair after a
// dot, by half a digit between beats and
// on either side of a bar line, and an accidental by its gap on both sides.
// A sign on a row's first note moves that note right, off the row's bracket.
// The columns after a moved one move with it; a row that would run past
// its last column gives up the room its notes have beyond their ink, so
// signs and digits keep theirs, and only a row whose ink alone is too wide
// is narrowed as a whole. The rows of a system share the places of the
// columns any of them writes in; a column where a row only has a long
// note's room follows the others. The nudges of the rows shown are worked
// out afresh before every page redraw (hit tests read them too) and never
// saved.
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
// The blank kept between two digits, twips, for digits whose ink is
// `digitWidth` wide: within a beat a quarter of a digit, so that the
// digits of sixteenths read one by one ("1 0 0"), not as a number; half a
// digit between beats.
double DigitsBlank(bool sameBeat, double digitWidth);
// The blank kept between a digit and the sign of the digit after it,
// clearly wider than the hair that joins a sign to its own digit.
double SignedDigitBlank(double digitWidth);
// The blank kept between a repeat start's dots and the digit after them,
// twips, for digits whose ink is `digitWidth` wide.
double RepeatDotsBlank(double digitWidth);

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
