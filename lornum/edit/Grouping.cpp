// Lornum's grouping of staff notes: clearing a bar's beam roles and the
// automatic beam groups of one voice mode.
#include "edit/Grouping.h"

#include <vector>

#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "lornum/marks/BarBounds.h"
#include "platform/Dialogs.h"

namespace lor {

using namespace lornum;

void ClearGroupMarks(int column, int slot, int row) {
  const int first = FindBarStart(column, slot, row);
  const int last = FindBarEnd(column, slot, row);
  for (int c = first; c <= last; ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    for (int j = kSlotFirstMusic; j <= kSlotLastMusic; ++j) {
      ScoreCell& cell = ScoreGrid(c, j, row);
      if (cell.SymbolCode == kCodeStaffNote) cell.BeamRole = 0;
    }
  }
}

void AutoGroupNotes(int voiceMode) {
  GroupRangeCells range{};
  if (!ReadGroupRange(range)) return;
  std::vector<GroupNote> notes;
  int upper = 0, lower = 0;
  for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
    for (int j = kSlotFirstMusic; j <= kSlotLastMusic; ++j) {
      if (!ScoreGrid.InRange(c, j, range.row)) continue;
      const ScoreCell& cell = ScoreGrid.Get(c, j, range.row);
      if (cell.SymbolCode != kCodeStaffNote || cell.VoiceMode != voiceMode) continue;
      notes.push_back({c, j});
      if (j <= kGroupMiddleSlot)
        upper += kGroupMiddleSlot - j;
      else
        lower += j - kGroupMiddleSlot;
    }
  }
  const int count = static_cast<int>(notes.size());
  if (count < 2) return;
  const std::uint8_t stem = voiceMode == 0 && lower < upper ? 1 : 0;
  for (int k = 1; k <= count; ++k) {
    const GroupNote& p = notes[static_cast<std::size_t>(k - 1)];
    const ScoreCell& cell = ScoreGrid.Get(p.column, p.slot, range.row);
    if (cell.ValueCode < 24 || cell.NoteKind() == 2) {
      if (cell.NoteKind() == 2) MsgBox("手动组合失败，按UNDO回复原状");
      return;
    }
    SetGroupRole(p, range.row, k, count);
    ScoreGrid(p.column, p.slot, range.row).StemFlag = stem;
  }
}

}  // namespace lor
