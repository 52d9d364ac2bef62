// Lorstaff's numbered notes: the length in the duration line under the
// note, the group in the note's code. Its numbered notes are the code -1
// and the group codes; the other codes the numbered edition counts stand
// for staff heads and symbols here.
#include "marks/NumberedNoteCells.h"

#include "core/ScoreGrid.h"

namespace lor {

namespace {

constexpr std::int16_t kGroupFirst = 1, kGroupLast = 2, kGroupInner = 3;

}  // namespace

bool IsNumberedNoteCode(std::int16_t code) {
  return code == kCodeNumberedNote || code == kGroupFirst || code == kGroupLast || code == kGroupInner;
}

double NumberedNoteBeats(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot + 1, row)) return 1;
  switch (ScoreGrid.Get(column, slot + 1, row).SymbolCode) {
    case 64: return 0.5;
    case 65: return 0.25;
    case 66: return 0.125;
    case 67: return 2;
    case 68: return 3;
    case 69: return 4;
    default: return 1;
  }
}

void SetNumberedGroupRole(ScoreCell& note, int role) {
  note.SymbolCode = role == 1 ? kGroupFirst : role == 3 ? kGroupLast : kGroupInner;
}

}  // namespace lor
