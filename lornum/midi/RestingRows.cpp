#include "lornum/midi/RestingRows.h"

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"

namespace lor::lornum {

namespace {

// A numbered chord stands in the slots 23, 17, 11 and 5, each tone with
// its octave mark above; the grace digits of a note stand in slots 19 and
// 21 beside it.
constexpr int kHighestNoteSlot = 5;
constexpr int kLowestNoteSlot = 23;

bool HoldsNote(int row) {
  for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
    for (int slot = kHighestNoteSlot; slot <= kLowestNoteSlot; ++slot) {
      if (!ScoreGrid.InRange(column, slot, row)) continue;
      const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
      if (cell.SymbolCode == kCodeNumberedNote && cell.DegreeBit != 0 && cell.DegreeBit != kRestDegreeBit) return true;
    }
  return false;
}

}  // namespace

void HideRestingRows() {
  const int voices = VoicesPerSystem();
  // The systems after the piece's last note are left whole, for writing on.
  int last = Settings.Int(si::LastRow);
  while (last >= 0 && !HoldsNote(last)) --last;
  for (int first = 0; first <= last && RowTable::Valid(first + voices - 1); first += voices) {
    int shown = 0;
    for (int row = first; row < first + voices; ++row) {
      const bool rests = !HoldsNote(row);
      RowInfo[row].RowKind = rests ? 1 : 0;
      RowInfo[row].HasAttributes = rests ? 1 : RowInfo[row].HasAttributes;
      shown += rests ? 0 : 1;
    }
    if (shown == 0) RowInfo[first].RowKind = 0;
  }
}

}  // namespace lor::lornum
