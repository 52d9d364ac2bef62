#include "render/staff/PieceEnd.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "render/PrintTarget.h"

namespace lor {

namespace {

// Codes that take time in a voice: staff notes, numbered notes and the
// notes of old staff files.
bool IsTimed(std::int16_t code) {
  switch (code) {
    case -6: case -5: case -3: case -2: case -1: case 1: case 2: case 3: case kCodeStaffNote: case 20:
      return true;
    default:
      return false;
  }
}

bool ColumnHoldsNote(int column, int row) {
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row) || ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0)
    return false;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (IsTimed(ScoreGrid.Get(column, s, row).SymbolCode)) return true;
  return false;
}

struct PieceEnd {
  int system = -1;
  int column = 0;
};

// Searched from the score's end backwards: the rows after the piece are
// few and empty, so the search stays short.
PieceEnd FindPieceEnd() {
  const int voices = VoicesPerSystem();
  for (int row = Settings.Int(si::LastRow); row >= 0; --row) {
    int last = 0;
    for (int c = ColumnCount; c >= FirstNoteColumn && last == 0; --c)
      if (ColumnHoldsNote(c, row)) last = c;
    if (last == 0) continue;
    // Any voice of the system may end later than this one.
    const int system = row / voices;
    for (int r = system * voices; r < system * voices + voices; ++r)
      for (int c = ColumnCount; c > last; --c)
        if (ColumnHoldsNote(c, r)) last = c;
    PieceEnd end;
    for (int c = last + 1; c <= ColumnCount; ++c) {
      const std::int16_t code = CodeAt(c, kSlotBarLine, row);
      if (!EndsBar(code) || code == kCodeRowStartBar) continue;
      // A repeat's end, a D.C. or a D.S. right after the first bar line
      // still belongs to the piece: the road goes on from it.
      if (end.column != 0 && code == kCodeBarLine) break;
      end = {system, c};
      if (code == kCodeBarLine || code == kCodeFinalBar) break;
    }
    return end;
  }
  return {};
}

}  // namespace

int PieceEndColumn(int row) {
  if (PrintMode == 0 && !ScreenEndsPiece) return 0;
  const PieceEnd end = FindPieceEnd();
  const int voices = VoicesPerSystem();
  return end.system >= 0 && row / voices == end.system ? end.column : 0;
}

std::int16_t ShownBarCode(std::int16_t code, int column, int row) {
  return code == kCodeBarLine && PieceEndColumn(row) == column ? kCodeFinalBar : code;
}

int RowsThroughPieceEnd() {
  const PieceEnd end = FindPieceEnd();
  return end.system >= 0 ? (end.system + 1) * VoicesPerSystem() : 0;
}

bool RowPastPieceEnd(int row) {
  if (PrintMode == 0 && !ScreenEndsPiece) return false;
  const PieceEnd end = FindPieceEnd();
  const int voices = VoicesPerSystem();
  return end.system >= 0 && row / voices > end.system;
}

bool BarPastPieceEnd(int column, int row) {
  const int end = PieceEndColumn(row);
  return end != 0 && column > end;
}

}  // namespace lor
