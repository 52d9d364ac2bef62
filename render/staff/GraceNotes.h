// Grace-note groups (`DrawGraceNotes`): up to four small numbered digits
// beside a main note, with the group's underlines, octave dots and the
// short arc that joins them to the note. The group hangs on a grace mark
// in the main note's column (SymbolCode 93 before the note, 92 after it);
// the page redraw copies it from the cells around the mark into GraceGroup.
// Also the dotted extension line of an octave-shift span (`DrawDashedSpan`).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace lor {

struct GraceNote {
  std::uint8_t digit = 0;  // degree bit 1..64, 128 a rest; 0 ends the group
  std::int16_t noteCode = 0;
  std::uint8_t underlineCode = 0;  // 64 one line, 65 two, 66 three
  std::int16_t octaveCode = 0;     // 58, 59, 60 dots above; 61, 62, 63 below
  std::int16_t accidental = 0;     // the digit's AccidentalCode: its sign, drawn before it
  std::int32_t column = 0, slot = 0;  // the cell that keeps the digit
};
struct GraceGroupRecord {
  std::int16_t mode = 0;  // 1 after the main note, 2 before it
  std::int16_t last = 0;
  std::array<GraceNote, 4> entries{};
};
extern GraceGroupRecord GraceGroup;

// The group of the grace mark in the column (mode 1 after the note, 2
// before it), from its four places in turn: slot 21 left and right of the
// mark, then slot 19 left and right, each digit with the octave mark above
// it and its sign. An empty place is passed over, so the digits left
// after one was erased are the group, in their order.
GraceGroupRecord ReadGraceGroup(std::int32_t column, std::int32_t row, std::int16_t mode);
// Fills GraceGroup with ReadGraceGroup.
void CollectGraceGroup(std::int32_t column, std::int32_t row, std::int16_t mode);

// The cell that keeps the grace digit drawn under the point (twips) on the
// row, when a digit is drawn there: a digit is not drawn over its own cell.
struct GraceDigitCell {
  std::int32_t column, slot;
};
std::optional<GraceDigitCell> GraceDigitAt(double x, double y, std::int32_t row, std::int32_t displayRow);

// Draws GraceGroup beside the main note in the column; slot is the grace
// mark's slot (underlines only for a mark at slot 20).
void DrawGraceNotes(std::int32_t column, std::int32_t slot, std::int32_t row);

// The dotted line from the octave-shift mark at the cell to the next mark
// of the span (SymbolCode 127 or 129) on the same slot of the row; nothing
// when none follows.
void DrawDashedSpan(std::int32_t column, std::int32_t slot, std::int32_t row);
// The column of that next mark; 0 when none follows.
std::int32_t DashedSpanEnd(std::int32_t column, std::int32_t slot, std::int32_t row);
// The dotted line of a span at height y, from and to x, in twips.
void DrawDashedLine(double fromX, double toX, double y);

}  // namespace lor
