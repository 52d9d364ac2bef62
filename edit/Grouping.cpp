#include "edit/Grouping.h"

#include <vector>

#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "marks/BarBounds.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

constexpr int kMiddleLine = 23;

struct Range {
  int firstColumn, lastColumn, row;
};

// The range of GroupRange, or nothing when its ends lie on different rows.
bool ReadRange(Range& range) {
  const int startRow = Settings.Int(si::GroupRange + 2);
  if (startRow != Settings.Int(si::GroupRange + 5)) return false;
  range = {Settings.Int(si::GroupRange), Settings.Int(si::GroupRange + 3), startRow};
  return true;
}

struct Place {
  int column, slot;
};

void SetRole(const Place& p, int row, int k, int count) {
  SaveUndoCell(p.column, p.slot, row);
  ScoreGrid(p.column, p.slot, row).BeamRole = static_cast<std::uint8_t>(k == 1 ? 1 : (k == count ? 3 : 2));
}

}  // namespace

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
  Range range{};
  if (!ReadRange(range)) return;
  std::vector<Place> notes;
  int upper = 0, lower = 0;
  for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
    for (int j = kSlotFirstMusic; j <= kSlotLastMusic; ++j) {
      if (!ScoreGrid.InRange(c, j, range.row)) continue;
      const ScoreCell& cell = ScoreGrid.Get(c, j, range.row);
      if (cell.SymbolCode != kCodeStaffNote || cell.VoiceMode != voiceMode) continue;
      notes.push_back({c, j});
      if (j <= kMiddleLine) upper += kMiddleLine - j;
      else lower += j - kMiddleLine;
    }
  }
  const int count = static_cast<int>(notes.size());
  if (count < 2) return;
  const std::uint8_t stem = voiceMode == 0 && lower < upper ? 1 : 0;
  for (int k = 1; k <= count; ++k) {
    const Place& p = notes[static_cast<std::size_t>(k - 1)];
    const ScoreCell& cell = ScoreGrid.Get(p.column, p.slot, range.row);
    if (cell.ValueCode < 24 || cell.NoteKind() == 2) {
      if (cell.NoteKind() == 2) MsgBox("手动组合失败，按UNDO回复原状");
      return;
    }
    SetRole(p, range.row, k, count);
    ScoreGrid(p.column, p.slot, range.row).StemFlag = stem;
  }
}

void AutoGroupNumberedNotes() {
  Range range{};
  if (!ReadRange(range) || range.lastColumn < range.firstColumn) return;
  std::vector<Place> notes;
  for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
    if (!ScoreGrid.InRange(c, kMiddleLine, range.row)) continue;
    const int code = ScoreGrid.Get(c, kMiddleLine, range.row).SymbolCode;
    if (code == -1 || code == -2 || code == -3 || code == -5 || code == -6) notes.push_back({c, kMiddleLine});
  }
  const int count = static_cast<int>(notes.size());
  if (count < 2) return;
  for (int k = 1; k <= count; ++k) {
    const Place& p = notes[static_cast<std::size_t>(k - 1)];
    if (ScoreGrid.Get(p.column, p.slot, range.row).ValueCode < 12) return;
    SetRole(p, range.row, k, count);
  }
}

void InstallGroupingHooks() {
  MarksHooks.ClearGroupMarks = ClearGroupMarks;
  MarksHooks.AutoGroupNotes = AutoGroupNotes;
  MarksHooks.AutoGroupNumberedNotes = AutoGroupNumberedNotes;
}

}  // namespace lor
