// Arcs and brackets between two points of one drawn row: arches as circle
// or ellipse segments, brackets as straight lines. On staff rows the curved
// shapes given by an arc item's four shape values (slurs and ties) go to
// DrawBezierArc and are drawn as Bezier curves.
#pragma once

#include <cstdint>

namespace lor::lornum {

// Modes: 0 arch (slurs and tuplets; drawn on staff rows too), 2 arch with
// a flat top over long spans, 3 bracket hooked at both ends, 4 bracket
// hooked at the left end, 5 plain line, 6 arch never flat nor raised, 7 a
// tuplet's arch, which on numbered rows stands clear above every note under
// it; other values arch.
// x1 moves half a column right when it lies before the first note column.
// lift receives the raise of arches on this row (3 on numbered rows, 0 on
// staff rows). Returns the rise of the arch in slots, 0 when nothing was
// drawn; in mode 7 the height of its top above slot1.
float DrawArcs(float& x1, float slot1, float x2, float slot2, std::int32_t firstDisplayRow, std::int32_t displayRow,
               std::int32_t mode, std::int32_t& lift, float a1, float l1, float a2, float l2);

// A tie of a numbered row from the note at (x1, slot) to the note at x2,
// drawn from just over the first digit to just over the second: an arch
// clear above the digits and their high dots, or, for a note with a digit
// of its chord stacked over it, a flat arch between the two digits' sides
// that stays under the stacked digit. A start before the first note column
// (the row before's tie going on) draws the right half from the row's
// start, an end past the last column the left half to the row's end.
void DrawNumberedTie(float x1, float slot, float x2, std::int32_t displayRow);

// The column where a mark going on to the next row ends on this row: the
// row's last bar line after `from`, else the row's end (ColumnCount).
std::int32_t RowEndColumn(std::int32_t from, std::int32_t row);

// The highest ink of the numbered notes on a row's main note slot from one
// column to another (their digits and high octave dots), twips.
double NumberedNotesTop(std::int32_t from, std::int32_t to, std::int32_t row, std::int32_t displayRow);

// The Bezier curve of a slur or tie of a staff row, from (x1, slot1) on
// the first display row to (x2, slot2) on the display row; on the print
// target while printing, else on the score picture.
void DrawBezierArc(float x1, float slot1, float x2, float slot2, std::int32_t firstDisplayRow, std::int32_t displayRow,
                   float a1, float l1, float a2, float l2);

}  // namespace lor::lornum
