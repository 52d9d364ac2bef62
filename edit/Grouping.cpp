#include "edit/Grouping.h"

#include <algorithm>
#include <vector>

#include "core/BarBounds.h"
#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/StoredSlots.h"
#include "core/Undo.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

bool ColumnThenSlot(const GroupNote& a, const GroupNote& b) {
  return a.column != b.column ? a.column < b.column : a.slot < b.slot;
}

}  // namespace

void ClearGroupMarks(int column, int slot, int row) {
  const int first = FindBarStart(column, slot, row);
  const int last = FindBarEnd(column, slot, row);
  // Only the written cells of the row's stored lines can hold notes, read
  // line by line from the top; reading, not taking cells for writing,
  // leaves the other lines unstored. The grouped notes are then cleared
  // column by column. Kept between calls: an import regroups every bar.
  thread_local std::vector<GroupNote> grouped;
  grouped.clear();
  const int colLo = ScoreGrid.ColLo();
  const ColumnSpan span(first, last);
  ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic,
                              [&](int s, const CellGrid::LineCells& cells, std::uint64_t written) {
    span.ForEachWritten(written, [&](int c) {
      const ScoreCell& cell = cells[c - colLo];
      if (cell.SymbolCode == kCodeStaffNote && cell.BeamRole != 0 && OccupancyOf(c, row) != 0) grouped.push_back({c, s});
    });
  });
  std::sort(grouped.begin(), grouped.end(), ColumnThenSlot);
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

void SetGroupRole(const GroupNote& note, int row, int k, int count) {
  SaveUndoCell(note.column, note.slot, row);
  ScoreGrid(note.column, note.slot, row).BeamRole = static_cast<std::uint8_t>(k == 1 ? 1 : (k == count ? 3 : 2));
}

void GroupStaffNotes(int voiceMode, bool stemsMayTurnDown) {
  GroupRangeCells range{};
  if (!ReadGroupRange(range)) return;
  // Kept between calls: an import groups thousands of beats. Nothing below
  // uses the list after the warning, whose dialog may run other work.
  thread_local std::vector<GroupNote> notes;
  notes.clear();
  int highest = kSlotLastMusic, lowest = kSlotFirstMusic;
  // A beat holds a few notes: only the written cells of the range are
  // read, line by line from the top, and put in column order after.
  const int colLo = ScoreGrid.ColLo();
  const ColumnSpan span(range.firstColumn, range.lastColumn);
  ScoreGrid.ForEachStoredLine(range.row, kSlotFirstMusic, kSlotLastMusic,
                              [&](int slot, const CellGrid::LineCells& cells, std::uint64_t written) {
    span.ForEachWritten(written, [&](int c) {
      const ScoreCell& cell = cells[c - colLo];
      if (cell.SymbolCode != kCodeStaffNote || cell.VoiceMode != voiceMode) return;
      notes.push_back({c, slot});
      highest = std::min(highest, slot);
      lowest = std::max(lowest, slot);
    });
  });
  std::sort(notes.begin(), notes.end(), ColumnThenSlot);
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
    const GroupNote& p = notes[static_cast<std::size_t>(k - 1)];
    SetGroupRole(p, range.row, k, count);
    ScoreGrid(p.column, p.slot, range.row).StemFlag = stem;
  }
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
