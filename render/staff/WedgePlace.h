// Where a wedge ("渐强渐弱", a crescendo or diminuendo hairpin) is drawn.
// Its two clicks say where it starts and ends along the row and on which
// side of the notes it stands: over them where the first click lies above
// the row's note line, else under them. Its height follows the notes it
// spans, not the clicks: it stands a blank clear of their heads, stems,
// digits and fermatas (and of the staff), whatever height it was clicked
// at, and its open end is always a staff space wide. The mark cells keep
// what the file keeps (codes 36..39 on the clicked slots). Both editions'
// wedge drawers draw here, and the lyrics and the rows around keep clear
// of the ink it gives.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Surface.h"

namespace lor {

// Half the opening of a wedge's open end, in slots.
inline constexpr double kWedgeHalfOpening = 1.25;

// True for the codes of a wedge's start and end cells (36..39).
bool IsWedgeMark(std::int16_t code);

// How far, in twips of the page, the ink of a line drawn on the target in
// a pen of that many device pixels reaches either side of the line it is
// drawn along: half the pen, and one device pixel more, where the pen's
// edge lands on the pixels (rounded to whole ones, or on paper smoothed
// over the next one).
double LineInkReach(const Surface& target, int penPixels);

// Each program defines this: lornum/marks/ArcShapeDrawing.cpp,
// lorstaff/marks/ArcShapeDrawing.cpp.
// LineInkReach of a wedge's lines in the pens they are drawn with on the
// targets drawing goes to now (the screen, and while a page is drawn for
// paper the print target), the widest of them.
double WedgeLineReach();

// The slot of the middle line of a wedge over the columns first..last of
// the row, on the side of the notes the mark's slot lies on: the ink of
// its line towards them, drawn kArcLift over its slots in its pens
// (WedgeLineReach), stands a blank clear of them.
double WedgeMiddleSlot(int first, int last, int markSlot, int row, int displayRow);

// The ink, in twips of the page, of the wedge a mark cell of the row
// begins, its lines' pens included: a start cell and the end after it in
// the row; with `carriedOverRows`, a start whose end is on the voice's row
// of the next system reaches to the row's end, and an end whose start is on
// the row of the system before reaches from the row's start. Nothing for
// any other cell.
std::optional<InkBox> WedgeInk(int column, int slot, int row, int displayRow, bool carriedOverRows);

}  // namespace lor
