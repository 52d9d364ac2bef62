#include "edit/Grouping.h"

#include <vector>

#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"

namespace lor {

bool ReadGroupRange(GroupRangeCells& range) {
  const int startRow = Settings.Int(si::GroupRange + 2);
  if (startRow != Settings.Int(si::GroupRange + 5)) return false;
  range = {Settings.Int(si::GroupRange), Settings.Int(si::GroupRange + 3), startRow};
  return true;
}

void SetGroupRole(const GroupNote& note, int row, int k, int count) {
  SaveUndoCell(note.column, note.slot, row);
  ScoreGrid(note.column, note.slot, row).BeamRole = static_cast<std::uint8_t>(k == 1 ? 1 : (k == count ? 3 : 2));
}

void AutoGroupNumberedNotes() {
  GroupRangeCells range{};
  if (!ReadGroupRange(range) || range.lastColumn < range.firstColumn) return;
  std::vector<GroupNote> notes;
  for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
    if (!ScoreGrid.InRange(c, kGroupMiddleSlot, range.row)) continue;
    const int code = ScoreGrid.Get(c, kGroupMiddleSlot, range.row).SymbolCode;
    if (code == -1 || code == -2 || code == -3 || code == -5 || code == -6) notes.push_back({c, kGroupMiddleSlot});
  }
  const int count = static_cast<int>(notes.size());
  if (count < 2) return;
  for (int k = 1; k <= count; ++k) {
    const GroupNote& p = notes[static_cast<std::size_t>(k - 1)];
    if (ScoreGrid.Get(p.column, p.slot, range.row).ValueCode < 12) return;
    SetGroupRole(p, range.row, k, count);
  }
}

void InstallGroupingHooks() {
  MarksHooks.ClearGroupMarks = ClearGroupMarks;
  MarksHooks.AutoGroupNotes = AutoGroupNotes;
  MarksHooks.AutoGroupNumberedNotes = AutoGroupNumberedNotes;
}

}  // namespace lor
