#include "render/staff/EndingLabel.h"

#include <algorithm>
#include <optional>

#include "core/EndingSpan.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"
#include "render/staff/MarkRoom.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/StaffTuplet.h"

namespace lor {

namespace {

// A slot's blank stays between the label and the notes under it.
constexpr double kLabelBlankSlots = 1;

// How far a bracket's line reaches over its y: half its pen, a pixel on
// the screen and thicker on paper.
constexpr double kBracketHalfPen = 30;

}  // namespace

int EndingLabelColumns(const std::string& label) { return static_cast<int>(label.size() + 1) / 2; }

namespace {

// Measured on the first display row: the slots are the same on every row.
double SlotOfY(double y) {
  return kSlotStaffMiddleLine + (y - SlotToY(kSlotStaffMiddleLine, 0)) / SlotHeight;
}

// The top in twips, on the first display row, of the notes of the columns
// from..to of a staff row and of what stands over them: their stems and
// beams, octave marks and lines, tuplets' counts and brackets and the
// marks of their cells (an accent, a trill …, a slot over its own).
// Fermatas, dynamics, wedges and segnos are left out: they rise over the
// bracket themselves. Far below the page on a numbered row or where
// nothing stands.
double InkTopUnder(int from, int to, int row) {
  double top = 1e9;
  if (IsStaffLine(row) == 0) return top;
  from = std::max(from, FirstNoteColumn);
  to = std::min(to, ColumnCount);
  for (int c = from; c <= to; ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    top = std::min(top, ColumnNotesTop(c, row, 0));
    if (const std::optional<TupletTop> tuplet = StaffTupletTop(c, row, 0)) top = std::min(top, tuplet->top);
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      const std::int16_t code = ScoreGrid.Get(c, s, row).SymbolCode;
      // The signs written at notes take codes from the accent's on.
      if (code >= kCodeAccent && !IsRoomMark(code) && !IsStaffOctaveMarkCode(code) && !IsOctaveLineCode(code))
        top = std::min(top, static_cast<double>(SlotToY(s - 1, 0)));
    }
  }
  const double pitch = ColumnToX(from + 1, row) - ColumnToX(from, row);
  if (const std::optional<double> octave =
          OctaveInkTopOver(row, 0, ColumnToX(from, row) - pitch / 2, ColumnToX(to, row) + pitch / 2))
    top = std::min(top, *octave);
  return top;
}

// How far the bracket of the start mark in the cell must rise for its own
// label alone, and for its line over an octave line's text and dots.
double OwnLabelRaise(int column, int slot, int row) {
  const int last = std::min(column + EndingLabelColumns(ScoreGrid.Get(column, slot, row).CellText), ColumnCount);
  // Measured on the first display row: the slots are the same on every row.
  const double line = SlotToY(kSlotStaffMiddleLine, 0);
  const auto slotOf = [line](double y) { return kSlotStaffMiddleLine + (y - line) / SlotHeight; };
  double raise = 0;
  for (int c = std::max(column, FirstNoteColumn); c <= last; ++c)
    raise = std::max(raise, slot + kEndingLabelDepthSlots + kLabelBlankSlots - slotOf(ColumnNotesTop(c, row, 0)));
  const double pitch = ColumnToX(column + 1, row) - ColumnToX(column, row);
  const double labelLeft = ColumnToX(column, row) - pitch / 2, labelRight = ColumnToX(last, row) + pitch / 2;
  if (const std::optional<double> octave = OctaveInkTopOver(row, 0, labelLeft, labelRight))
    raise = std::max(raise, slot + kEndingLabelDepthSlots + kLabelBlankSlots - slotOf(*octave));
  const std::optional<EndingSpan> ending = EndingFrom({column, row});
  const int end = ending && ending->BracketEnd().Row == row ? ending->BracketEnd().Column : ColumnCount;
  if (const std::optional<double> octave = OctaveInkTopOver(row, 0, labelLeft, ColumnToX(end, row)))
    raise = std::max(raise, slot + (kEndingBracketLift + kBracketHalfPen) / SlotHeight + kLabelBlankSlots -
                                slotOf(*octave));
  return std::max(raise, slot - EndingBracketSlotOver(slot, column, end, row));
}

}  // namespace

double EndingBracketSlotOver(double slot, int from, int to, int row) {
  const double top = InkTopUnder(from, to, row);
  if (top >= 1e9 || SlotHeight <= 0) return slot;
  // The line stands kEndingBracketLift over its slot; its pen and a slot's
  // blank stay over the ink.
  return std::min(slot, SlotOfY(top - kLabelBlankSlots * SlotHeight - kBracketHalfPen + kEndingBracketLift));
}

double EndingLabelRaise(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row) || SlotHeight <= 0) return 0;
  // The endings of a row rise together, so that the brackets of a first
  // and a second ending stay in line.
  double raise = 0;
  for (int c = FirstColumn; c <= ColumnCount; ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (ScoreGrid.Get(c, s, row).SymbolCode == kCodeJumpMark) raise = std::max(raise, OwnLabelRaise(c, s, row));
  }
  return raise;
}

std::optional<double> EndingBracketLineOver(int row, int displayRow, double left, double right) {
  std::optional<double> line;
  const auto consider = [&](double from, double to, double slot) {
    if (from > right || to < left) return;
    const double y = SlotToY(slot, displayRow) - kEndingBracketLift;
    line = std::min(line.value_or(y), y);
  };
  const auto endOnRow = [row](const std::optional<EndingSpan>& ending) {
    return ending && ending->BracketEnd().Row == row ? ending->BracketEnd().Column : ColumnCount;
  };
  for (int c = FirstColumn + 1; c <= ColumnCount; ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (ScoreGrid.Get(c, s, row).SymbolCode == kCodeJumpMark)
        consider(ColumnToX(c, row), ColumnToX(endOnRow(EndingFrom({c, row})), row), s - EndingLabelRaise(c, s, row));
  }
  if (const std::optional<EndingSpan> carried = EndingCarriedInto(row))
    consider(FractionalColumnToX(static_cast<float>(FirstColumn + 0.5), row), ColumnToX(endOnRow(carried), row),
             EndingBracketSlotOver(carried->StartSlot, FirstColumn, endOnRow(carried), row));
  return line;
}

double RiseOverEndingBrackets(int row, int displayRow, double left, double right, double bottom, double blank) {
  const std::optional<double> line = EndingBracketLineOver(row, displayRow, left - blank, right + blank);
  return line ? std::max(0.0, bottom + blank + kBracketHalfPen - *line) : 0.0;
}

}  // namespace lor
