#include "render/staff/FermataPlace.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/EndingSpan.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScorePlace.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "render/staff/EndingLabel.h"
#include "render/staff/MarkClearance.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"

namespace lor {

namespace {

// A slot's blank stays between a fermata and an ending's bracket.
constexpr double kBlank = 1;

// An ending's bracket is drawn kEndingBracketLift over its marks' slot
// (risen over the notes under its label, render/staff/EndingLabel.h), in a
// pen of about a pixel.
constexpr double kBracketPen = 15;

// The highest and lowest slot of the heads and digits of a column.
struct HeadSpan {
  int top = kSlotLastMusic + 1;
  int bottom = kSlotFirstMusic - 1;
  bool Empty() const { return top > bottom; }
};

HeadSpan HeadsOfColumn(int column, int row) {
  HeadSpan span;
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row)) return span;
  for (const int mode : voice_mode::kMelodies) {
    const StaffChord chord = FindStaffChord(column, row, mode);
    if (chord.count == 0) continue;
    span.top = std::min(span.top, chord.top);
    span.bottom = std::max(span.bottom, chord.bottom);
  }
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (IsNoteOrRestType(ScoreGrid.Get(column, s, row).SymbolCode)) {
      span.top = std::min(span.top, s);
      span.bottom = std::max(span.bottom, s);
    }
  return span;
}

// An ending's bracket over a column of a row: the slot of its line, and
// whether its label stands over the column.
struct BracketOver {
  double slot = 0;
  bool label = false;
};

// The slot of the first ending mark (start or end) of the column, if any.
std::optional<int> EndingMarkSlot(int column, int row, std::int16_t code) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (ScoreGrid.Get(column, s, row).SymbolCode == code) return s;
  return std::nullopt;
}

// An ending's marks stand in every voice row of its system; the bracket is
// drawn once, over the highest shown row of the system that holds them.
bool BracketDrawnOver(int column, int slot, int row, std::int16_t code) {
  const int voices = VoicesPerSystem();
  for (int d = DisplayRowOfGridRow(row) - 1; d >= 0; --d) {
    const int above = GridRowOfDisplayRow(d);
    if (above < 0 || above / voices != row / voices) break;
    if (ScoreGrid.InRange(column, slot, above) && ScoreGrid.Get(column, slot, above).SymbolCode == code) return false;
  }
  return true;
}

// A bracket that runs through a row, neither of its marks on it, is drawn
// at its start mark's slot over the highest shown row of the system it
// runs through.
bool PieceDrawnOver(int row) {
  const int voices = VoicesPerSystem();
  for (int d = DisplayRowOfGridRow(row) - 1; d >= 0; --d) {
    const int above = GridRowOfDisplayRow(d);
    if (above < 0 || above / voices != row / voices) break;
    if (BracketPieceThroughRow(above)) return false;
  }
  return true;
}

// The ending whose bracket runs over the column of the row: one that
// starts at or before it in the row and that the music has not left before
// it, or one carried over from a row before that it leaves at or after it,
// whether its end mark stands on the row or further on.
std::optional<BracketOver> EndingOver(int column, int row) {
  for (int c = column; c >= FirstColumn; --c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row)) return std::nullopt;
    const std::optional<int> start = EndingMarkSlot(c, row, kCodeJumpMark);
    if (!start) continue;
    if (!BracketDrawnOver(c, *start, row, kCodeJumpMark)) return std::nullopt;
    const std::optional<EndingSpan> ending = EndingFrom({c, row});
    if (ending && Before(ending->BracketEnd(), {column, row})) return std::nullopt;
    const std::string& label = ScoreGrid.Get(c, *start, row).CellText;
    return BracketOver{*start - EndingLabelRaise(c, *start, row), column - c <= EndingLabelColumns(label)};
  }
  const std::optional<EndingSpan> carried = EndingCarriedInto(row);
  if (!carried || Before(carried->BracketEnd(), {column, row})) return std::nullopt;
  const int last = carried->BracketEnd().Row == row ? carried->BracketEnd().Column : ColumnCount;
  if (carried->EndMark.Row != row) {
    if (!PieceDrawnOver(row)) return std::nullopt;
    return BracketOver{EndingBracketSlotOver(carried->StartSlot, FirstColumn, last, row), false};
  }
  const std::optional<int> end = EndingMarkSlot(carried->EndMark.Column, row, kCodeJumpTarget);
  if (!end || !BracketDrawnOver(carried->EndMark.Column, *end, row, kCodeJumpTarget)) return std::nullopt;
  return BracketOver{EndingBracketSlotOver(*end, FirstColumn, last, row), false};
}

}  // namespace

bool FermataBelow(int column, int slot, int row) {
  const HeadSpan heads = HeadsOfColumn(column, row);
  if (heads.Empty()) return slot > kSlotStaffMiddleLine;
  return 2 * slot > heads.top + heads.bottom;
}

std::int32_t FermataGlyph(int column, int slot, int row) {
  return FermataBelow(column, slot, row) ? staff_glyph::kFermataBelow : staff_glyph::kFermata;
}

double FermataDrawnSlot(int column, int slot, int row) {
  const bool below = FermataBelow(column, slot, row);
  const InkBox glyph = StaffGlyphInk(below ? staff_glyph::kFermataBelow : staff_glyph::kFermata);
  const double slotTwips = SlotHeight > 0 ? SlotHeight : 1.0;
  const double up = -glyph.top / slotTwips, down = glyph.bottom / slotTwips;
  const double drawn = SlotClearOfNotes(column, slot, row, glyph, below);
  if (below) return drawn;
  const std::optional<BracketOver> bracket = EndingOver(column, row);
  if (!bracket) return drawn;
  // The ink against the bracket's line and the label under it, a slot's
  // blank between: a fermata that would come closer stands over the line.
  const double line = bracket->slot - (kEndingBracketLift + kBracketPen) / slotTwips;
  const double under = bracket->label ? bracket->slot + kEndingLabelDepthSlots : bracket->slot;
  const bool near = drawn - up < under + kBlank && drawn + down > line - kBlank;
  return near ? line - kBlank - down : drawn;
}

InkBox FermataInk(int column, int slot, int row, int displayRow) {
  const InkBox glyph = StaffGlyphInk(FermataGlyph(column, slot, row));
  const double x = ColumnToX(column, row);
  const double y = SlotToY(FermataDrawnSlot(column, slot, row), displayRow);
  return InkBox{x + glyph.left, y + glyph.top, x + glyph.right, y + glyph.bottom};
}

}  // namespace lor
