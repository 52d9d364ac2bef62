#include "render/staff/BeamGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/StoredSlots.h"
#include "platform/Palette.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/PrintTarget.h"
#include "render/staff/BeamDrawing.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

constexpr float kMaxBeamSlope = 0.8f;

const ScoreCell* CellAt(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) ? &ScoreGrid.Get(column, slot, row) : nullptr;
}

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

bool StaffNoteIsBeamed(int column, int slot, int row) {
  if (keptGroups == nullptr) return SearchNoteIsBeamed(column, slot, row);
  const auto [kept, isNew] = keptGroups->beamed.try_emplace(NoteKey(column, slot, row));
  if (isNew) kept->second = SearchNoteIsBeamed(column, slot, row);
  return kept->second;
}

namespace {

void SearchBeamGroup(int column, int slot, int row, std::vector<BeamMember>& group) {
  group.clear();
  const ScoreCell* last = CellAt(column, slot, row);
  if (last == nullptr) return;
  const std::uint8_t mode = last->VoiceMode;
  const StoredMusicSlots slots(row);
  // Collected backwards, from the last column's highest head to the first
  // column's lowest, then turned round.
  for (const StoredLine& line : slots) {
    if (!line.MayHold(column)) continue;
    const ScoreCell& cell = line[column];
    if (cell.SymbolCode == kCodeStaffNote && cell.VoiceMode == mode) group.push_back({column, line.slot});
  }
  const std::size_t lastColumnSize = group.size();
  bool started = false;
  for (int j = column - 1; j >= column - kBeamGroupReach && !started; --j) {
    if (j > ColumnCount || j < FirstColumn) break;
    if (BarMarkAt(j, row)) {
      group.clear();
      return;
    }
    // A group still open at the row's start began on the line before.
    if (j == FirstColumn) {
      started = true;
      break;
    }
    if (EmptyColumn(j, row)) continue;
    // A chord has one stem: all its notes join when one of them carries
    // the role (an import marks the chord's main note only).
    const std::size_t columnStart = group.size();
    bool member = false;
    for (const StoredLine& line : slots) {
      if (!line.MayHold(j)) continue;
      const ScoreCell& cell = line[j];
      if (cell.SymbolCode != kCodeStaffNote || cell.VoiceMode != mode) continue;
      if (cell.BeamRole == beam_role::kFirst) started = true;
      const bool role = cell.BeamRole == beam_role::kFirst || cell.BeamRole == beam_role::kInner;
      member = member || role;
      if (role || (cell.BeamRole == beam_role::kNone && cell.NoteKind() != kStaffRestKind)) group.push_back({j, line.slot});
    }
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
  std::optional<BeamLine> best;
  const std::size_t n = members.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 1; j < n; ++j) {
      const BeamMember& a = members[i];
      const BeamMember& b = members[j];
      if (a.column == b.column) continue;
      float e = static_cast<float>(a.slot - b.slot) / static_cast<float>(a.column - b.column);
      float g = static_cast<float>(a.slot) - e * static_cast<float>(a.column);
      if (horizontal) {
        // Flat through the member on the stems' side of the pair.
        if (e != 0) g = static_cast<float>((e > 0) == stemsUp ? a.slot : b.slot);
        e = 0;
      } else if (e > kMaxBeamSlope || e < -kMaxBeamSlope) {
        const bool throughA = (e > 0) == stemsUp;
        e = e > 0 ? kMaxBeamSlope : -kMaxBeamSlope;
        const BeamMember& pivot = throughA ? a : b;
        g = static_cast<float>(pivot.slot) - e * static_cast<float>(pivot.column);
      }
      bool clear = true;
      for (const BeamMember& k : members) {
        const double h = RoundHalfEven(static_cast<double>(e) * k.column + g);
        if (stemsUp ? h - 0.01 > k.slot : h + 0.01 < k.slot) {
          clear = false;
          break;
        }
      }
      // The flattest line wins; of equally flat ones the one found last.
      if (clear && (!best || std::fabs(e) <= std::fabs(best->slope))) best = BeamLine{e, g};
    }
  }
  if (best) return *best;
  // A line through no two heads: flat through the outermost head.
  int outer = members.empty() ? 0 : members.front().slot;
  for (const BeamMember& m : members) outer = stemsUp ? std::min(outer, m.slot) : std::max(outer, m.slot);
  return BeamLine{0, static_cast<float>(outer)};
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
