#include "render/staff/WedgePlace.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "platform/Surface.h"
#include "render/ArcLift.h"
#include "render/Coordinates.h"
#include "render/staff/FermataPlace.h"
#include "render/staff/OctaveMark.h"

namespace lor {

namespace {

// The blank between a wedge and the notes beside it, in slots.
constexpr double kWedgeBlank = 1.0;

bool IsWedgeStart(std::int16_t code) { return code == kCodeOpeningWedgeStart || code == kCodeClosingWedgeStart; }
bool IsWedgeEnd(std::int16_t code) { return code == kCodeOpeningWedgeEnd || code == kCodeClosingWedgeEnd; }
std::int16_t EndOfWedge(std::int16_t start) {
  return start == kCodeOpeningWedgeStart ? kCodeOpeningWedgeEnd : kCodeClosingWedgeEnd;
}
std::int16_t StartOfWedge(std::int16_t end) {
  return end == kCodeOpeningWedgeEnd ? kCodeOpeningWedgeStart : kCodeClosingWedgeStart;
}

// The first (or, `last`, the last) column of from..to whose cells hold
// the code, and its slot; column 0 when none does.
struct Found {
  int column = 0, slot = 0;
};
Found FindCode(int from, int to, int row, std::int16_t code, bool last = false) {
  Found found;
  for (int c = std::max(from, FirstColumn); c <= std::min(to, ColumnCount); ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (ScoreGrid.Get(c, s, row).SymbolCode == code) {
        found = {c, s};
        if (!last) return found;
        break;
      }
  }
  return found;
}

// A wedge's stretch of one row: its columns and the slot that chose its
// side.
struct Stretch {
  int first = 0, last = 0, sideSlot = 0;
};

std::optional<Stretch> StretchOfMark(int column, int slot, int row, bool carriedOverRows) {
  if (!ScoreGrid.InRange(column, slot, row)) return std::nullopt;
  const std::int16_t code = ScoreGrid.Get(column, slot, row).SymbolCode;
  const int voices = VoicesPerSystem();
  if (IsWedgeStart(code)) {
    const Found end = FindCode(column, ColumnCount, row, EndOfWedge(code));
    if (end.column != 0) return Stretch{column, end.column, slot};
    if (carriedOverRows && FindCode(FirstColumn, ColumnCount, row + voices, EndOfWedge(code)).column != 0)
      return Stretch{column, ColumnCount - 1, slot};
    return std::nullopt;
  }
  if (!carriedOverRows || !IsWedgeEnd(code) || row < voices) return std::nullopt;
  // The row's first end of its kind, with no start of its kind before it,
  // ends a wedge begun on the row of the system before and left open there.
  if (FindCode(FirstColumn, column - 1, row, code).column != 0) return std::nullopt;
  if (FindCode(FirstColumn, column, row, StartOfWedge(code)).column != 0) return std::nullopt;
  const Found start = FindCode(FirstColumn, ColumnCount, row - voices, StartOfWedge(code), true);
  if (start.column == 0 || FindCode(start.column, ColumnCount, row - voices, code).column != 0) return std::nullopt;
  return Stretch{FirstNoteColumn, column, start.slot};
}

}  // namespace

bool IsWedgeMark(std::int16_t code) { return IsWedgeStart(code) || IsWedgeEnd(code); }

double LineInkReach(const Surface& target, int penPixels) {
  return (std::max(1, penPixels) / 2.0 + 1) * target.TwipsPerPixelY();
}

double WedgeMiddleSlot(int first, int last, int markSlot, int row, int displayRow) {
  const bool over = markSlot < kSlotStaffMiddleLine;
  const double line = SlotToY(kSlotStaffMiddleLine, displayRow);
  // The notes' edge on that side: the staff's outer line, or the digits'
  // line of a numbered row, and every note and fermata of the columns.
  double top = line - DigitHalfHeight, bottom = line + DigitHalfHeight;
  if (IsStaffLine(row) != 0) {
    top = SlotToY(kSlotStaffTopLine, displayRow);
    bottom = SlotToY(kSlotStaffBottomLine, displayRow);
  }
  for (int c = std::max(first, FirstNoteColumn); c <= std::min(last, ColumnCount); ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    top = std::min(top, ColumnNotesTop(c, row, displayRow));
    bottom = std::max(bottom, ColumnNotesBottom(c, row, displayRow));
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      if (ScoreGrid.Get(c, s, row).SymbolCode != kCodeFermata) continue;
      const InkBox fermata = FermataInk(c, s, row, displayRow);
      top = std::min(top, fermata.top);
      bottom = std::max(bottom, fermata.bottom);
    }
  }
  const double slot = SlotHeight;
  if (slot <= 0) return markSlot;
  const double reach = (kWedgeBlank + kWedgeHalfOpening) * slot + WedgeLineReach();
  const double middle = (over ? top - reach : bottom + reach) + kArcLift;
  return kSlotStaffMiddleLine + (middle - line) / slot;
}

std::optional<InkBox> WedgeInk(int column, int slot, int row, int displayRow, bool carriedOverRows) {
  const std::optional<Stretch> stretch = StretchOfMark(column, slot, row, carriedOverRows);
  if (!stretch) return std::nullopt;
  const double middle = WedgeMiddleSlot(stretch->first, stretch->last, stretch->sideSlot, row, displayRow);
  const double pen = WedgeLineReach();
  InkBox ink;
  ink.left = ColumnToX(stretch->first, row) - pen;
  ink.right = ColumnToX(stretch->last, row) + pen;
  ink.top = SlotToY(middle - kWedgeHalfOpening, displayRow) - kArcLift - pen;
  ink.bottom = SlotToY(middle + kWedgeHalfOpening, displayRow) - kArcLift + pen;
  return ink;
}

}  // namespace lor
