#include "edit/NoteMarkRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ToolState.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// The staccato, accent, tenuto and fermata tools.
bool IsNoteMarkTool(int tool) { return tool == 300 || tool == 303 || tool == 305 || tool == 341; }

// The code the note-mark tool writes.
std::int16_t NoteMarkCode(int tool) {
  switch (tool) {
    case 300: return kCodeAccent;
    case 303: return kCodeStaccato;
    case 341: return kCodeFermata;
    default: return kCodeFullLength;
  }
}

bool HoldsNote(int column, int row) {
  return ScoreGrid.InRange(column, kSlotOccupancy, row) && ColumnHasNote(column, row);
}

// How far y lies from the nearest note (a staff note, or a numbered note
// or rest) of the column on the display row, twips.
double DistanceToNotes(int column, int row, int displayRow, double y) {
  double distance = std::numeric_limits<double>::infinity();
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (const std::int16_t code = ScoreGrid.Get(column, s, row).SymbolCode; IsNoteOrRestType(code) || IsStaffNoteCode(code))
      distance = std::min(distance, std::fabs(y - SlotToY(s, displayRow)));
  return distance;
}

}  // namespace

namespace {

// The row shown above or below that has a note under the click in its
// column, the nearer one, when the clicked row has none there.
void TakeRowOfNote(PlaceContext& ctx, double x, double y) {
  if (HoldsNote(ctx.column, ctx.row)) return;
  double nearest = std::numeric_limits<double>::infinity();
  for (const int displayRow : {ctx.displayRow - 1, ctx.displayRow + 1}) {
    if (displayRow < 0) continue;
    const int row = GridRowOfDisplayRow(displayRow);
    if (row < 0 || row == ctx.row) continue;
    const int column = XToColumn(x, row);
    if (!HoldsNote(column, row)) continue;
    const double distance = DistanceToNotes(column, row, displayRow, y);
    if (distance >= nearest) continue;
    nearest = distance;
    // A click past the row's last slot marks the note from its last slot.
    const auto slot = static_cast<int>(std::lround((y - SlotToY(0, displayRow)) / SlotHeight));
    ctx.row = row;
    ctx.displayRow = displayRow;
    ctx.column = column;
    ctx.slot = std::clamp(slot, kSlotFirstMusic, kSlotLastMusic);
  }
}

// Columns a note mark may be clicked beside its note: a whole note's head
// is about a column wide, and a click over a bar line or an ending's
// start just before it is meant for it.
constexpr int kNoteMarkReach = 2;

// The column within reach, nearest the click, whose note the mark was
// clicked for, when the clicked column of the row holds none: a page moves
// the columns of crowded notes apart, and a mark in a column of its own
// would leave its note there.
void TakeColumnOfNote(PlaceContext& ctx, double x) {
  if (HoldsNote(ctx.column, ctx.row)) return;
  double nearest = std::numeric_limits<double>::infinity();
  int found = ctx.column;
  for (int column = ctx.column - kNoteMarkReach; column <= ctx.column + kNoteMarkReach; ++column) {
    if (column < FirstNoteColumn || !HoldsNote(column, ctx.row)) continue;
    const double distance = std::fabs(ColumnToX(column, ctx.row) - x);
    if (distance >= nearest) continue;
    nearest = distance;
    found = column;
  }
  ctx.column = found;
}

}  // namespace

// A cell of the note's column that holds another symbol (an ending's or a
// wedge's mark, a text) keeps it: the mark takes the nearest free slot
// further from the notes, on the side it was clicked.
void KeepOtherSymbols(PlaceContext& ctx) {
  const auto note = [&ctx](int slot) {
    const std::int16_t code = ScoreGrid.Get(ctx.column, slot, ctx.row).SymbolCode;
    return IsNoteOrRestType(code) || IsStaffNoteCode(code);
  };
  const auto taken = [&ctx](int slot) {
    const std::int16_t code = ScoreGrid.Get(ctx.column, slot, ctx.row).SymbolCode;
    return code != 0 && code != NoteMarkCode(CurrentTool);
  };
  // A click on a note itself writes nothing: the placement leaves heads alone.
  if (!ScoreGrid.InRange(ctx.column, ctx.slot, ctx.row) || !taken(ctx.slot) || note(ctx.slot)) return;
  int heads = kSlotStaffMiddleLine;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (note(s)) {
      heads = s;
      break;
    }
  const int away = ctx.slot <= heads ? -1 : 1;
  for (int slot = ctx.slot + away; slot >= kSlotFirstMusic && slot <= kSlotLastMusic; slot += away)
    if (!taken(slot) && !note(slot)) {
      ctx.slot = slot;
      return;
    }
}

void TieNoteMarkToItsNote(PlaceContext& ctx, double x, double y) {
  if (!IsNoteMarkTool(CurrentTool) || AnyTwoClickMode() || SlotHeight <= 0) return;
  TakeColumnOfNote(ctx, x);
  TakeRowOfNote(ctx, x, y);
  TakeColumnOfNote(ctx, x);
  KeepOtherSymbols(ctx);
}

}  // namespace lor
