/*
 * Builds tie curves from the cells of one row and slot, and finds how high those above the notes
 * reach. A whole tie runs between two neighbouring tie notes through TieCurve; a broken one leaves
 * for the row's end or comes in from its start. TiesTopOver reads the arc tags in the notes' text,
 * picks the matching builder and samples the curve it returns.
 */
#include "render/staff/StaffTieChain.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/ArcTagNames.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/StaffArcEnds.h"

namespace lor {

namespace {

constexpr std::int16_t kCodeHeadAnchor = 30;
constexpr std::int16_t kCodeTailAnchor = 31;
// A broken arc leaves the system a column before the row's last.
constexpr int kArcBeforeRowEnd = 1;
constexpr double kNoInk = 1e9;
// Twips between the points of a curve read for its height.
constexpr double kSampleTwips = 15;

// The left note alone decides the side, so both ends of the curve agree.
ArcCurve TieCurve(int from, int to, int slot, int row, int displayRow) {
  const bool above = TieAbove(from, slot, row);
  return TieCurveBetween(TieStart(from, slot, row, displayRow, above), TieEnd(to, slot, row, displayRow, above),
                         above);
}

}  // namespace

bool IsTieNote(int column, int slot, int row) {
  const std::int16_t code = CodeAt(column, slot, row);
  return code == kCodeNumberedNote || code == kCodeStaffNote || code == kCodeHeadAnchor || code == kCodeTailAnchor;
}

// Walks back from the tail, so the curves come right to left: notes at 3, 5 and 8 give 5 to 8,
// then 3 to 5. The list is empty where no tie note stands before the tail.
std::vector<ArcCurve> TieChainCurves(int headColumn, int tailColumn, int slot, int row, int displayRow) {
  std::vector<ArcCurve> curves;
  int right = tailColumn;
  for (int column = tailColumn - 1; column >= headColumn; --column) {
    if (!IsTieNote(column, slot, row)) continue;
    curves.push_back(TieCurve(column, right, slot, row, displayRow));
    right = column;
  }
  return curves;
}

TwipPoint ArcRowEndPoint(int row, TwipPoint from) {
  // At least four slots right of the note, so that one at the row's end still gets a tie running
  // forward.
  return {std::max(ColumnToX(ColumnCount - kArcBeforeRowEnd, row), from.x + 4 * SlotHeight), from.y};
}

ArcCurve TieToRowEnd(int column, int slot, int row, int displayRow) {
  const bool above = TieAbove(column, slot, row);
  const TieAnchor from = TieStart(column, slot, row, displayRow, above);
  return TieCurveBetween(from, {ArcRowEndPoint(row, from.at), 0}, above);
}

int FirstTieNoteOnRow(int column, int slot, int row) {
  // The walk does not stop at a match but runs on to the first note column, so the leftmost note
  // wins.
  int first = column;
  for (int c = column - 1; c >= FirstNoteColumn; --c)
    if (IsTieNote(c, slot, row)) first = c;
  return first;
}

ArcCurve TieFromRowStart(int column, int slot, int row, int displayRow) {
  const bool above = TieAbove(column, slot, row);
  const TieAnchor end = TieEnd(column, slot, row, displayRow, above);
  return TieCurveBetween({{ArcRowStartX(row), end.at.y}, 0}, end, above);
}

double TiesTopOver(int firstColumn, int lastColumn, int row, int displayRow, double left, double right) {
  double top = kNoInk;
  // Taken off the curve's y to get from its middle line to the upper edge of the ink.
  const double half = ArcMiddleThickness() / 2;
  const auto over = [&](const ArcCurve& tie) {
    for (double x = std::max(left, tie.from.x); x <= std::min(right, tie.to.x); x += kSampleTwips)
      top = std::min(top, ArcCurveYAt(tie, x) - half);
  };
  for (int column = firstColumn; column <= lastColumn; ++column)
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      if (!ScoreGrid.InRange(column, slot, row) || CodeAt(column, slot, row) != kCodeStaffNote) continue;
      if (!TieAbove(column, slot, row)) continue;
      const std::string& text = ScoreGrid.Get(column, slot, row).CellText;
      if (HasArcTag(text, kTieHead)) {
        int next = column + 1;
        while (next < ColumnCount && !IsTieNote(next, slot, row)) ++next;
        // The column holds a staff note and next is the first tie note after it, so the chain has
        // exactly one curve for front().
        over(next < ColumnCount ? TieChainCurves(column, next, slot, row, displayRow).front()
                                : TieToRowEnd(column, slot, row, displayRow));
      }
      if (HasArcTag(text, kTieTail)) {
        const int first = FirstTieNoteOnRow(column, slot, row);
        int before = column - 1;
        while (before >= FirstNoteColumn && !IsTieNote(before, slot, row)) --before;
        // An earlier first note means the backward search stopped on a tie note, so before is a
        // valid column here.
        over(first == column ? TieFromRowStart(column, slot, row, displayRow)
                             : TieChainCurves(before, column, slot, row, displayRow).front());
      }
    }
  return top;
}

}  // namespace lor
