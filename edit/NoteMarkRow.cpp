#include "edit/NoteMarkRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffStems.h"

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

// Columns a note mark may be clicked beside its note: a whole note's head
// is about a column wide, and a click over a bar line or an ending's
// start just before it is meant for it.
constexpr int kNoteMarkReach = 2;

// The column within reach of x, nearest it, that holds a note of the row;
// none where no column in reach does. A page moves the columns of crowded
// notes apart, and a mark in a column of its own would leave its note.
std::optional<int> NoteColumnNear(int row, double x) {
  const int under = XToColumn(x, row);
  if (HoldsNote(under, row)) return under;
  std::optional<int> found;
  double nearest = std::numeric_limits<double>::infinity();
  for (int column = under - kNoteMarkReach; column <= under + kNoteMarkReach; ++column) {
    if (column < FirstNoteColumn || !HoldsNote(column, row)) continue;
    const double distance = std::fabs(ColumnToX(column, row) - x);
    if (distance >= nearest) continue;
    nearest = distance;
    found = column;
  }
  return found;
}

// Slots a numbered note's ink reaches either side of its digit's slot,
// octave dots included: half the step between the digits of a chord.
constexpr int kDigitReachSlots = 3;

// A row shown on the page with a note within reach of the click: how far
// the ink of its notes in that column reaches, in slots (heads, stems,
// digits with their octave dots), with its staff's lines on a staff row.
struct NotesNear {
  int row = 0, displayRow = 0, column = 0;
  double top = 0, bottom = 0;  // twips

  double DistanceTo(double y) const { return y < top ? top - y : y > bottom ? y - bottom : 0.0; }
};

std::optional<NotesNear> NotesNearClick(const PlaceContext& ctx, int displayRow, double x) {
  // Only the rows the page shows.
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  if (displayRow < first || displayRow >= first + VisibleRowCount()) return std::nullopt;
  const int row = GridRowOfDisplayRow(displayRow);
  if (row < 0) return std::nullopt;
  const std::optional<int> column = NoteColumnNear(row, x);
  if (!column) return std::nullopt;
  double top = std::numeric_limits<double>::infinity(), bottom = -top;
  for (const int mode : {voice_mode::kFree, voice_mode::kLower, voice_mode::kUpper, voice_mode::kGrace}) {
    const StaffChord chord = FindStaffChord(*column, row, mode);
    if (chord.count == 0) continue;
    top = std::min<double>(top, chord.top - 1);
    bottom = std::max<double>(bottom, chord.bottom + 1);
    if (chord.notes == 0) continue;
    const double stem = kStemSlots * (mode == voice_mode::kGrace ? kGraceSize : 1.0) + 1;
    if (StemPointsDown(ScoreGrid.Get(*column, chord.stemBottom, row)))
      bottom = std::max(bottom, chord.stemBottom + stem);
    else
      top = std::min(top, chord.stemTop - stem);
  }
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (IsNoteOrRestType(ScoreGrid.Get(*column, s, row).SymbolCode)) {
      top = std::min<double>(top, s - kDigitReachSlots);
      bottom = std::max<double>(bottom, s + kDigitReachSlots);
    }
  if (!ctx.edition->numberedMarks(row)) {
    top = std::min<double>(top, kSlotStaffTopLine);
    bottom = std::max<double>(bottom, kSlotStaffBottomLine);
  }
  const std::int32_t offset = displayRow - first;
  return NotesNear{row, displayRow, *column, static_cast<double>(FractionalSlotToY(top, offset)),
                   static_cast<double>(FractionalSlotToY(bottom, offset))};
}

// The note the mark was clicked for: of the clicked row and the rows shown
// above and below it, the one whose notes (and staff) in the column under
// the click stand nearest it; the clicked row where the click lies among
// its own. So a mark clicked in the room between two rows goes to the
// nearer note: under a low note with ledger lines to that note, though the
// click lies in the band of the row shown next, as over a high one.
void TakeNoteOfClick(PlaceContext& ctx, double x, double y) {
  std::optional<NotesNear> chosen;
  for (const int displayRow : {ctx.displayRow, ctx.displayRow - 1, ctx.displayRow + 1}) {
    if (displayRow != ctx.displayRow && GridRowOfDisplayRow(displayRow) == ctx.row) continue;
    const std::optional<NotesNear> near = NotesNearClick(ctx, displayRow, x);
    if (near && (!chosen || near->DistanceTo(y) < chosen->DistanceTo(y))) chosen = near;
  }
  if (!chosen) return;
  ctx.column = chosen->column;
  if (chosen->row == ctx.row) return;
  ctx.row = chosen->row;
  ctx.displayRow = chosen->displayRow;
  // A click past the row's last slot marks the note from its last slot.
  const auto slot = static_cast<int>(std::lround((y - SlotToY(0, ctx.displayRow)) / SlotHeight));
  ctx.slot = std::clamp(slot, kSlotFirstMusic, kSlotLastMusic);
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
  TakeNoteOfClick(ctx, x, y);
  KeepOtherSymbols(ctx);
}

}  // namespace lor
