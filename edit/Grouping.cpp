#include "edit/Grouping.h"

#include <algorithm>
#include <vector>

#include "core/BarBounds.h"
#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "marks/MarksHooks.h"
#include "marks/NumberedNoteCells.h"
#include "platform/Dialogs.h"
#include "render/staff/StaffChord.h"

namespace lor {

void ClearGroupMarks(int column, int slot, int row) {
  const int first = FindBarStart(column, slot, row);
  const int last = FindBarEnd(column, slot, row);
  // The grouped notes are cleared column by column. Kept between calls: an
  // import regroups every bar.
  thread_local std::vector<GroupNote> grouped;
  grouped.clear();
  for (const BarStaffNote& note : StaffNotesBetween(first, last, row))
    if (note.occupied && ScoreGrid.Get(note.column, note.slot, row).BeamRole != 0) grouped.push_back({note.column, note.slot});
  for (const GroupNote& note : grouped) {
    // Recorded, so that undoing the edit that regroups the bar gives the
    // old groups back.
    SaveUndoCell(note.column, note.slot, row);
    ScoreGrid(note.column, note.slot, row).BeamRole = 0;
  }
}

bool ReadGroupRange(GroupRangeCells& range) {
  const int startRow = Settings.Int(si::GroupRange + 2);
  if (startRow != Settings.Int(si::GroupRange + 5)) return false;
  range = {Settings.Int(si::GroupRange), Settings.Int(si::GroupRange + 3), startRow};
  return true;
}

ScoreCell& SetGroupRole(const GroupNote& note, int row, int k, int count) {
  SaveUndoCell(note.column, note.slot, row);
  ScoreCell& cell = ScoreGrid(note.column, note.slot, row);
  cell.BeamRole = static_cast<std::uint8_t>(k == 1 ? 1 : (k == count ? 3 : 2));
  return cell;
}

void GroupStaffNotes(int voiceMode, bool stemsMayTurnDown) {
  GroupRangeCells range{};
  if (!ReadGroupRange(range)) return;
  // Kept between calls: an import groups thousands of beats. Nothing below
  // uses the list after the warning, whose dialog may run other work.
  thread_local std::vector<GroupNote> notes;
  notes.clear();
  int highest = kSlotLastMusic, lowest = kSlotFirstMusic;
  for (const BarStaffNote& note : StaffNotesBetween(range.firstColumn, range.lastColumn, range.row)) {
    if (note.voiceMode != voiceMode) continue;
    notes.push_back({note.column, note.slot});
    highest = std::min(highest, note.slot);
    lowest = std::max(lowest, note.slot);
  }
  const int count = static_cast<int>(notes.size());
  if (count < 2) return;
  // A group that a quarter or a rest would cut short is not formed at all:
  // a group without its last note would lose its beam and its flags.
  for (const GroupNote& p : notes) {
    const ScoreCell& cell = ScoreGrid.Get(p.column, p.slot, range.row);
    if (cell.NoteKind() == 2) {
      MsgBox("手动组合失败，按UNDO回复原状");
      return;
    }
    if (cell.ValueCode < 24) return;
  }
  const std::uint8_t stem = stemsMayTurnDown && StemsDownByFarthestNote(highest, lowest) ? 1 : 0;
  for (int k = 1; k <= count; ++k) {
    SetGroupRole(notes[static_cast<std::size_t>(k - 1)], range.row, k, count).StemFlag = stem;
  }
}

void AutoGroupNumberedNotes() {
  GroupRangeCells range{};
  if (!ReadGroupRange(range) || range.lastColumn < range.firstColumn) return;
  std::vector<GroupNote> notes;
  for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
    if (!ScoreGrid.InRange(c, kGroupMiddleSlot, range.row)) continue;
    const std::int16_t code = ScoreGrid.Get(c, kGroupMiddleSlot, range.row).SymbolCode;
    // Code 20 is a symbol of its own, not a note to join.
    if (IsNumberedNoteCode(code) && code != 20) notes.push_back({c, kGroupMiddleSlot});
  }
  const int count = static_cast<int>(notes.size());
  if (count < 2) return;
  for (int k = 1; k <= count; ++k) {
    const GroupNote& p = notes[static_cast<std::size_t>(k - 1)];
    // A note longer than a quarter ends the group where it stands.
    if (NumberedNoteBeats(p.column, p.slot, range.row) > 1) return;
    SaveUndoCell(p.column, p.slot, range.row);
    SetNumberedGroupRole(ScoreGrid(p.column, p.slot, range.row), k == 1 ? 1 : (k == count ? 3 : 2));
  }
}

void InstallGroupingHooks() {
  MarksHooks.ClearGroupMarks = ClearGroupMarks;
  MarksHooks.AutoGroupNotes = AutoGroupNotes;
  MarksHooks.AutoGroupNumberedNotes = AutoGroupNumberedNotes;
}

}  // namespace lor
