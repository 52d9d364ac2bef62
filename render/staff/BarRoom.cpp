#include "render/staff/BarRoom.h"

#include <algorithm>
#include <optional>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffNoteMarks.h"
#include "render/staff/StaffStems.h"

namespace lor {

namespace {

// A staff space and a bar line's width, and the least room a bar line
// moved left keeps from the note before it (twips at 100 %).
constexpr double kStaffSpace = 120;
constexpr double kLineWidth = 15;
constexpr double kLeastRoomBefore = 90;
// An accidental stands half a slot off its head, a ledger line reaches
// 0.7 slot past it; dots start 0.8 slot after it and follow each other
// 0.6 slot apart.
constexpr double kAccidentalGap = 30;
constexpr double kLedgerOverhang = 42;
constexpr double kDotGap = 48;
constexpr double kDotStep = 36;
constexpr std::int32_t kDot = 96;
// The bar line looks this many columns back for the note before it.
constexpr int kLookBack = 4;

bool IsStaffNote(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) && ScoreGrid.Get(column, slot, row).SymbolCode == kCodeStaffNote;
}

// Calls visit(cell, slot, row) for every staff note or rest of the
// column on the rows of the system.
template <class Visit>
void ForEachSystemNote(int column, int row, Visit visit) {
  const int voices = std::max(1, Settings.Int(si::VoiceCount));
  const int first = voices * (row / voices);
  for (int r = first; r < first + voices; ++r) {
    if (IsStaffLine(r) == 0 || !ScoreGrid.InRange(column, kSlotOccupancy, r) ||
        ScoreGrid.Get(column, kSlotOccupancy, r).SymbolCode == 0)
      continue;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (ScoreGrid.LineStored(s, r) && IsStaffNote(column, s, r)) visit(ScoreGrid.Get(column, s, r), s, r);
  }
}

// Where the ink of the column's notes begins on the left: their heads,
// ledger lines or accidentals; nothing for a column without notes.
std::optional<double> InkLeft(int column, int row) {
  std::optional<double> left;
  ForEachSystemNote(column, row, [&](const ScoreCell& cell, int slot, int r) {
    const double head = ColumnToX(column, r) - NoteHeadWidth(1.0) / 2;
    const std::int32_t accidental = AccidentalGlyph(cell.AccidentalCode);
    const bool ledger = slot < 18 || slot > 28;
    const double ink = accidental != 0 ? head - kAccidentalGap - StaffGlyphWidth(accidental, 1.0)
                                       : head - (ledger ? kLedgerOverhang : 0);
    left = std::min(left.value_or(ink), ink);
  });
  return left;
}

// Where the ink of the column's notes ends on the right: their heads, the
// flag of an unbeamed stem up, their dots; nothing without notes.
std::optional<double> InkRight(int column, int row) {
  std::optional<double> right;
  ForEachSystemNote(column, row, [&](const ScoreCell& cell, int slot, int r) {
    const double head = ColumnToX(column, r) + NoteHeadWidth(1.0) / 2;
    double ink = head;
    const std::int32_t flag = StemFlagGlyph(cell.ValueCode, false);
    if (cell.NoteKind() != kStaffRestKind && flag != 0 && !StemPointsDown(cell) && !StaffNoteIsBeamed(column, slot, r))
      ink = std::max(ink, head + StaffGlyphInk(flag, 1.0).right);
    if (cell.DotCount > 0)
      ink = std::max(ink, head + kDotGap + cell.DotCount * StaffGlyphWidth(kDot, 1.0) + (cell.DotCount - 1) * kDotStep);
    right = std::max(right.value_or(ink), ink);
  });
  return right;
}

}  // namespace

double BarLineX(int column, int row) {
  const double x = ColumnToX(column, row);
  if (column <= FirstNoteColumn || column >= ColumnCount) return x;
  const std::optional<double> next = InkLeft(column + 1, row);
  if (!next || *next - x >= kStaffSpace + kLineWidth) return x;
  std::optional<double> before;
  for (int c = column - 1; c >= std::max(FirstNoteColumn, column - kLookBack) && !before; --c) before = InkRight(c, row);
  const double previous = before.value_or(ColumnToX(std::max(FirstNoteColumn, column - kLookBack), row));
  const double wanted = *next - kStaffSpace - kLineWidth;
  if (wanted - previous >= kLeastRoomBefore) return wanted;
  // Too little room for both: halfway between the notes, never right of
  // the column.
  return std::min(x, std::max(wanted, (previous + *next) / 2));
}

}  // namespace lor
