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
#include <vector>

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

// A wedge's piece on one row. A wedge whose start and end cells stand on
// rows of its voice in different systems is drawn in pieces, one a row:
// from its start to the row's end, through the rows between whole, and
// from the row's start (after the row head) to its end; it opens (or
// closes) along them by each piece's share of its length. A start pairs
// with the first end of its kind after it, on its row or the voice's row of
// a later system (kWedgeRowBreaksMost at most), unless a start of its kind
// comes first.
struct WedgePiece {
  // Columns of the row; a piece coming in from the row before starts at
  // FirstNoteColumn - 1, which the line drawers draw from half a column on.
  float first = 0, last = 0;
  // Half its opening, in slots, at its first and last column.
  double fromHalf = 0, toHalf = 0;
  // The slot of its start cell, which puts it over or under the notes.
  int sideSlot = 0;
};

// The most row breaks a wedge reaches over.
inline constexpr int kWedgeRowBreaksMost = 8;

// While one lives, the wedge cells read off a row are kept and answered
// again without a scan: pairing a wedge across row breaks reads the
// voice's rows of up to kWedgeRowBreaksMost systems around each row, so a
// page of many voices would read every row many times over. Made around a
// layout or drawing that changes no cell; one inside another does nothing.
class WedgeCellsMemo {
 public:
  WedgeCellsMemo();
  ~WedgeCellsMemo();
  WedgeCellsMemo(const WedgeCellsMemo&) = delete;
  WedgeCellsMemo& operator=(const WedgeCellsMemo&) = delete;

 private:
  bool owner_ = false;
};

// The piece on the row of the wedge a mark cell begins: a start cell's
// whole wedge where its end is on the row, else its piece to the row's end;
// an end cell's piece from the row's start where its start is on a row
// before. Nothing for any other cell.
std::optional<WedgePiece> WedgePieceOfMark(int column, int slot, int row);

// The pieces on the row of the wedges that cross a row break: those the
// row's cells begin and end (as WedgePieceOfMark) and those that run
// through the whole row.
std::vector<WedgePiece> WedgePiecesOverRowBreaks(int row);

// The slot of a piece's middle line on the row (WedgeMiddleSlot of its
// columns).
double WedgePieceMiddleSlot(const WedgePiece& piece, int row, int displayRow);

// The ink, in twips of the page, of the piece a mark cell begins
// (WedgePieceOfMark) at the height it is drawn, its lines' pens included.
std::optional<InkBox> WedgeInk(int column, int slot, int row, int displayRow);

// The ink of the pieces of wedges that run through the whole row, begun
// on a system before and ended on one after; nothing where none does.
std::optional<InkBox> WedgeInkThroughRow(int row, int displayRow);

}  // namespace lor
