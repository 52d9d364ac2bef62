#include "render/staff/BeamGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/PageGeometry.h"
#include "core/ScanSteps.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/StoredSlots.h"
#include "platform/Palette.h"
#include "platform/Surface.h"
#include "render/PrintTarget.h"
#include "render/staff/BeamDrawing.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// A beam rises or falls at most a staff space (two slots) over its group.
constexpr float kMaxBeamRise = 2.0f;

bool IsStaffNote(const ScoreCell* cell) { return cell != nullptr && cell->SymbolCode == kCodeStaffNote; }

bool BarMarkAt(int column, int row) {
  const ScoreCell* bar = CellAt(column, kSlotBarLine, row);
  return bar != nullptr && bar->SymbolCode != 0;
}

bool EmptyColumn(int column, int row) {
  const ScoreCell* count = CellAt(column, kSlotOccupancy, row);
  return count == nullptr || count->SymbolCode == 0;
}

// The slot of the first note of role 3 and that voice mode in the column.
std::optional<int> LastNoteSlot(int column, int row, int voiceMode) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const ScoreCell* cell = CellAt(column, s, row);
    if (IsStaffNote(cell) && cell->BeamRole == beam_role::kLast && cell->VoiceMode == voiceMode) return s;
  }
  return std::nullopt;
}

// What a living BeamGroupMemo keeps, by note.
struct KeptGroups {
  std::unordered_map<std::uint64_t, std::vector<BeamMember>> groups;
  std::unordered_map<std::uint64_t, bool> beamed;
};
KeptGroups* keptGroups = nullptr;

std::uint64_t NoteKey(int column, int slot, int row) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column) & 0xFFFFFFu) << 8) |
         static_cast<std::uint8_t>(slot);
}

// What the search reads of a column besides its notes, from the grid.
struct GridColumns {
  int row;
  bool BarMark(int column) const { return BarMarkAt(column, row); }
  bool Empty(int column) const { return EmptyColumn(column, row); }
};

template <typename ForEachNote, typename Columns>
void SearchBeamGroupIn(int column, int slot, int row, std::vector<BeamMember>& group, ForEachNote forEachNote,
                       const Columns& columns);
void SearchBeamGroup(int column, int slot, int row, std::vector<BeamMember>& group);
bool SearchNoteIsBeamed(int column, int slot, int row);

}  // namespace

BeamGroupMemo::BeamGroupMemo() {
  if (keptGroups != nullptr) return;
  keptGroups = new KeptGroups;
  owner_ = true;
}

BeamGroupMemo::~BeamGroupMemo() {
  if (!owner_) return;
  delete keptGroups;
  keptGroups = nullptr;
}

std::vector<BeamMember> CollectBeamGroup(int column, int slot, int row) {
  std::vector<BeamMember> group;
  CollectBeamGroup(column, slot, row, group);
  return group;
}

void CollectBeamGroup(int column, int slot, int row, std::vector<BeamMember>& group) {
  if (keptGroups == nullptr) return SearchBeamGroup(column, slot, row, group);
  const auto [kept, isNew] = keptGroups->groups.try_emplace(NoteKey(column, slot, row));
  if (isNew) SearchBeamGroup(column, slot, row, kept->second);
  group = kept->second;
}

void RowStaffNotes::Collect(int row) {
  row_ = row;
  colLo_ = ScoreGrid.ColLo();
  // Counted by column, then placed: each column's notes keep the order of
  // the lines, from the top of the staff down.
  start_.assign(static_cast<std::size_t>(ScoreGrid.ColHi() - colLo_ + 2), 0);
  ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic, [&](int, const CellGrid::LineCells& cells, std::uint64_t written) {
    ColumnSpan(colLo_, ScoreGrid.ColHi()).ForEachWritten(written, [&](int c) {
      if (cells[c - colLo_].SymbolCode == kCodeStaffNote) ++start_[static_cast<std::size_t>(c - colLo_ + 1)];
    });
  });
  for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
  // The bar marks and the columns holding symbols, from their two lines.
  marks_.assign(start_.size() - 1, 0);
  const auto mark = [&](int slot, std::uint8_t bit) {
    ScoreGrid.ForEachStoredLine(row, slot, slot, [&](int, const CellGrid::LineCells& cells, std::uint64_t written) {
      ColumnSpan(colLo_, ScoreGrid.ColHi()).ForEachWritten(written, [&](int c) {
        if (cells[c - colLo_].SymbolCode != 0) marks_[static_cast<std::size_t>(c - colLo_)] |= bit;
      });
    });
  };
  mark(kSlotBarLine, kBarMark);
  mark(kSlotOccupancy, kHoldsSymbols);
  notes_.resize(start_.back());
  std::vector<std::size_t>& next = filled_;
  next.assign(start_.begin(), start_.end() - 1);
  ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic, [&](int s, const CellGrid::LineCells& cells, std::uint64_t written) {
    ColumnSpan(colLo_, ScoreGrid.ColHi()).ForEachWritten(written, [&](int c) {
      const ScoreCell& cell = cells[c - colLo_];
      if (cell.SymbolCode == kCodeStaffNote) notes_[next[static_cast<std::size_t>(c - colLo_)]++] = {s, &cell};
    });
  });
}

void CollectBeamGroup(int column, int slot, const RowStaffNotes& notes, std::vector<BeamMember>& group) {
  SearchBeamGroupIn(
      column, slot, notes.Row(), group,
      [&](int j, auto visit) {
        for (const RowStaffNotes::Note& note : notes.InColumn(j)) {
          ++ScanSteps;
          visit(note.slot, *note.cell);
        }
      },
      notes);
}

bool StaffNoteIsBeamed(int column, int slot, int row) {
  if (keptGroups == nullptr) return SearchNoteIsBeamed(column, slot, row);
  const auto [kept, isNew] = keptGroups->beamed.try_emplace(NoteKey(column, slot, row));
  if (isNew) kept->second = SearchNoteIsBeamed(column, slot, row);
  return kept->second;
}

namespace {

// The search itself, over the staff-note cells of a column that
// forEachNote(column, visit) hands to visit(slot, cell) from the top of the
// staff down, and the bar marks and empty columns `columns` tells.
template <typename ForEachNote, typename Columns>
void SearchBeamGroupIn(int column, int slot, int row, std::vector<BeamMember>& group, ForEachNote forEachNote,
                       const Columns& columns) {
  group.clear();
  const ScoreCell* last = CellAt(column, slot, row);
  if (last == nullptr) return;
  const std::uint8_t mode = last->VoiceMode;
  // Collected backwards, from the last column's highest head to the first
  // column's lowest, then turned round.
  forEachNote(column, [&](int s, const ScoreCell& cell) {
    if (cell.VoiceMode == mode) group.push_back({column, s});
  });
  const std::size_t lastColumnSize = group.size();
  bool started = false;
  for (int j = column - 1; j >= column - kBeamGroupReach && !started; --j) {
    if (j > ColumnCount || j < FirstColumn) break;
    if (columns.BarMark(j)) {
      group.clear();
      return;
    }
    // A group still open at the row's start began on the line before.
    if (j == FirstColumn) {
      started = true;
      break;
    }
    if (columns.Empty(j)) continue;
    // A chord has one stem: all its notes join when one of them carries
    // the role (an import marks the chord's main note only).
    const std::size_t columnStart = group.size();
    bool member = false;
    forEachNote(j, [&](int s, const ScoreCell& cell) {
      if (cell.VoiceMode != mode) return;
      if (cell.BeamRole == beam_role::kFirst) started = true;
      const bool role = cell.BeamRole == beam_role::kFirst || cell.BeamRole == beam_role::kInner;
      member = member || role;
      if (role || (cell.BeamRole == beam_role::kNone && cell.NoteKind() != kStaffRestKind)) group.push_back({j, s});
    });
    if (!member) group.resize(columnStart);
  }
  // A beam joins eighths and shorter notes of two columns at least: a group
  // that holds a quarter or a longer note, or a rest, or lies in one column,
  // is drawn as notes with stems and flags of their own.
  if (!started || group.size() == lastColumnSize) {
    group.clear();
    return;
  }
  std::reverse(group.begin(), group.end());
  for (const BeamMember& m : group) {
    const ScoreCell& cell = ScoreGrid.Get(m.column, m.slot, row);
    if (cell.ValueCode < kFlaggedValue || cell.NoteKind() == kStaffRestKind) {
      group.clear();
      return;
    }
  }
}

void SearchBeamGroup(int column, int slot, int row, std::vector<BeamMember>& group) {
  const StoredMusicSlots slots(row);
  SearchBeamGroupIn(
      column, slot, row, group,
      [&](int j, auto visit) {
        for (const StoredLine& line : slots) {
          ++ScanSteps;
          if (!line.MayHold(j)) continue;
          if (const ScoreCell& cell = line[j]; cell.SymbolCode == kCodeStaffNote) visit(line.slot, cell);
        }
      },
      GridColumns{row});
}

// A note of a chord whose role another note of the chord carries: that
// note, else none.
std::optional<int> ChordRoleSlot(int column, int row, std::uint8_t mode) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const ScoreCell* other = CellAt(column, s, row);
    if (IsStaffNote(other) && other->VoiceMode == mode && other->BeamRole != beam_role::kNone) return s;
  }
  return std::nullopt;
}

bool SearchNoteIsBeamed(int column, int slot, int row) {
  const ScoreCell* cell = CellAt(column, slot, row);
  if (!IsStaffNote(cell)) return false;
  const std::uint8_t mode = cell->VoiceMode;
  // A note without a role is beamed with the rest of its chord.
  int roleSlot = slot;
  if (cell->BeamRole == beam_role::kNone) {
    const std::optional<int> carrier = cell->NoteKind() != kStaffRestKind ? ChordRoleSlot(column, row, mode) : std::nullopt;
    if (!carrier) return false;
    roleSlot = *carrier;
    cell = CellAt(column, roleSlot, row);
  }
  std::optional<int> endColumn;
  std::optional<int> endSlot;
  if (cell->BeamRole == beam_role::kLast) {
    endColumn = column;
    endSlot = roleSlot;
  } else {
    // The group's last note lies ahead, before any bar mark or new group.
    for (int j = column; j <= column + kBeamGroupReach && j <= ColumnCount && !endColumn; ++j) {
      if (j > column && BarMarkAt(j, row)) return false;
      if (const auto s = LastNoteSlot(j, row, mode)) {
        endColumn = j;
        endSlot = *s;
        break;
      }
      if (j == column) continue;
      for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
        const ScoreCell* other = CellAt(j, s, row);
        if (IsStaffNote(other) && other->VoiceMode == mode && other->BeamRole == beam_role::kFirst) return false;
      }
    }
  }
  if (!endColumn) return false;
  for (const BeamMember& m : CollectBeamGroup(*endColumn, *endSlot, row))
    if (m.column == column && m.slot == slot) return true;
  return false;
}

}  // namespace

BeamLine FitBeamLine(const std::vector<BeamMember>& members, bool stemsUp, bool horizontal) {
  if (members.empty()) return {};
  // Per column the head nearest the beam: the highest under stems up, the
  // lowest under stems down.
  const auto nearer = [stemsUp](int a, int b) { return stemsUp ? std::min(a, b) : std::max(a, b); };
  int firstColumn = members.front().column, lastColumn = members.front().column;
  for (const BeamMember& m : members) {
    firstColumn = std::min(firstColumn, m.column);
    lastColumn = std::max(lastColumn, m.column);
  }
  std::optional<int> first, last, inner;
  for (const BeamMember& m : members) {
    std::optional<int>& end = m.column == firstColumn ? first : m.column == lastColumn ? last : inner;
    end = end ? nearer(*end, m.slot) : m.slot;
  }
  // The beam follows the way from the first head to the last, by half the
  // interval and at most a staff space over the group; it lies flat over
  // a figure that returns to its note, and where an inner head reaches
  // nearer the beam than both ends.
  float slope = 0;
  if (!horizontal && first && last && lastColumn > firstColumn && *first != *last &&
      !(inner && nearer(*inner, nearer(*first, *last)) == *inner && *inner != nearer(*first, *last))) {
    const float rise = std::min(kMaxBeamRise, 0.5f * static_cast<float>(std::abs(*last - *first)));
    slope = (*last > *first ? rise : -rise) / static_cast<float>(lastColumn - firstColumn);
  }
  // Through the head nearest the beam, so that every stem reaches it.
  float intercept = 0;
  bool any = false;
  for (const BeamMember& m : members) {
    const float through = static_cast<float>(m.slot) - slope * static_cast<float>(m.column);
    if (!any || (stemsUp ? through < intercept : through > intercept)) intercept = through;
    any = true;
  }
  return BeamLine{slope, intercept};
}

void DrawBeamGroup(int displayRow, int column, int slot, int row) {
  const ScoreCell* last = CellAt(column, slot, row);
  if (!IsStaffNote(last) || last->BeamRole != beam_role::kLast) return;
  // Drawn once, for the first head of role 3 of its voice mode.
  if (LastNoteSlot(column, row, last->VoiceMode) != slot) return;
  BeamGeometry group;
  group.members = CollectBeamGroup(column, slot, row);
  if (group.members.empty()) return;
  const double size = last->VoiceMode == voice_mode::kGrace ? kGraceSize : 1.0;
  const bool down = StemPointsDown(*last);
  group.row = row;
  group.displayRow = displayRow;
  group.direction = down ? size : -size;
  group.stemOffset = StemOffset(down, NoteHeadWidth(size), size);
  group.line = FitBeamLine(group.members, !down, Settings[si::TieStyle] != 0);
  // The colour option shows beams and their stems in blue on the screen.
  const bool blue = Settings[si::LineColourChoice] == 1 && PrintMode != 1;
  Surface& s = StaffSurface();
  const Colour colour = s.ForeColor();
  if (blue) s.SetForeColor(RGB(0, 0, 255));
  DrawBeamMembers(group);
  if (blue) s.SetForeColor(colour);
}

}  // namespace lor
