// Where the ties and slurs of staff notes meet their notes: the side a tie
// takes, where it leaves one head and reaches the next, clear of dots and
// accidentals; where a slur ends over or under its chord, or at the tip of
// a stem on its side; and what a slur must pass over on its way.
#pragma once

#include <vector>

#include "render/staff/BezierArc.h"

namespace lor {

// Vertical positions are those of the display row; columns and slots
// those of the grid row. A staff space is two slots.
//
// True when the tie of the note at (column, slot) curves above its notes:
// a note alone against its stem, the top note of a chord up and its
// bottom note down, the notes between by their half of the chord (the
// upper half up, the lower half down, so that the ties of a held chord
// spread apart), the middle one of an odd chord by the side of the middle
// line it stands on; the upper melody always up, the lower one down.
bool TieAbove(int column, int slot, int row);

// Where a tie leaves the note at (column, slot) and where one reaches it,
// on the side `above`. Outside the chord, where no stem stands, it starts
// and ends over the head, towards its middle; inside it (beside a stem or
// between other heads) beside the heads, after the note's dots. It ends
// before an accidental of the note it reaches. `slack` is how far the end
// may still move back over its head when the tie is short.
struct TieAnchor {
  TwipPoint at;
  double slack = 0;
};
TieAnchor TieStart(int column, int slot, int row, int displayRow, bool above);
TieAnchor TieEnd(int column, int slot, int row, int displayRow, bool above);

// The tie between two anchors: ends that stand less than two staff spaces
// apart move back over their heads as far as they may, and the arch rises
// a fifth of its length, a third of a staff space at least and less than
// a staff space.
ArcCurve TieCurveBetween(const TieAnchor& from, const TieAnchor& to, bool above);

// A slur's end at the chord of the note at (column, slot): a little clear
// of the chord's outer head on the slur's side, or of the tip of its stem
// where the stem stands on that side. A cell without a note (a mark's
// anchor, a rest) keeps the point that was clicked.
TwipPoint SlurEnd(int column, int slot, int row, int displayRow, bool above);

// The points the notes between two columns (both left out) reach to on
// the slur's side: the outer heads, and the stems' tips on that side.
std::vector<TwipPoint> SlurObstacles(int fromColumn, int toColumn, int row, int displayRow, bool above);

// The curve raised (or lowered) until it passes the points with half a
// staff space to spare.
ArcCurve ArcClearOf(const ArcCurve& curve, const std::vector<TwipPoint>& points, bool above);

// True when the shape bends the slur above the line joining its ends; a
// shape that does not bend it (written without one) takes the side of the
// staff the slur stands in, by the slot midway between its ends.
bool SlurBendsAbove(const ArcShapeValues& shape, double middleSlot);

// A slur from `from` to `to` over the notes of the columns between
// (neither included) of the grid row: the shape it was written with, or
// the default one, arched at least 0.4 of a staff space and clear of the
// notes between.
ArcCurve SlurCurveBetween(TwipPoint from, TwipPoint to, const ArcShapeValues& shape, bool above, int firstColumn,
                          int lastColumn, int row, int displayRow);

}  // namespace lor
