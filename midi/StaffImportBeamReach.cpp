#include "midi/StaffImportBeamReach.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "marks/BarDurationCount.h"
#include "render/staff/BeamGroup.h"

namespace lor {

namespace {

constexpr int kVoiceModes = 6;
constexpr int kFinestSplit = 5;  // halves of halves, down to a thirty-second of the group

struct Member {
  int column, slot;
  double start;  // in whole notes from the group's first note
};

struct Group {
  int mode = 0;
  std::vector<Member> notes;
  double time = 0;
  int split = 0;  // beamed in 2^split equal parts of its time
};

// The notes' indices where each part of the group begins, and its end.
std::vector<std::size_t> Cuts(const Group& group, int split) {
  const double part = group.time / (1 << split);
  const auto partOf = [&](std::size_t k) { return std::floor(group.notes[k].start / part + 1e-9); };
  std::vector<std::size_t> cuts{0};
  for (std::size_t k = 1; k < group.notes.size(); ++k)
    if (partOf(k) != partOf(k - 1)) cuts.push_back(k);
  cuts.push_back(group.notes.size());
  return cuts;
}

bool Reaches(const Group& group, int split) {
  const std::vector<std::size_t> cuts = Cuts(group, split);
  for (std::size_t c = 1; c < cuts.size(); ++c)
    if (group.notes[cuts[c] - 1].column - group.notes[cuts[c - 1]].column > kBeamGroupReach) return false;
  return true;
}

void WriteRoles(const Group& group, int row) {
  const std::vector<std::size_t> cuts = Cuts(group, group.split);
  for (std::size_t c = 1; c < cuts.size(); ++c)
    for (std::size_t k = cuts[c - 1]; k < cuts[c]; ++k) {
      const int role = cuts[c] - cuts[c - 1] < 2 ? beam_role::kNone
                       : k == cuts[c - 1]       ? beam_role::kFirst
                       : k + 1 == cuts[c]       ? beam_role::kLast
                                                : beam_role::kInner;
      const Member& m = group.notes[k];
      ScoreGrid.At(m.column, m.slot, row).BeamRole = static_cast<std::uint8_t>(role);
    }
}

// The row's groups of each voice mode, in the order their first notes
// stand; a group still open at the row's end ends with its last note.
std::vector<Group> GroupsOfRow(int row) {
  std::vector<Group> groups;
  std::array<int, kVoiceModes> open;
  open.fill(-1);
  for (int column = FirstColumn; column <= ColumnCount; ++column)
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      const ScoreCell* cell = CellAt(column, slot, row);
      if (cell == nullptr || cell->SymbolCode != kCodeStaffNote || cell->VoiceMode >= kVoiceModes ||
          cell->BeamRole == beam_role::kNone)
        continue;
      int& at = open[cell->VoiceMode];
      if (cell->BeamRole == beam_role::kFirst) {
        at = static_cast<int>(groups.size());
        groups.push_back({cell->VoiceMode, {}, 0, 0});
      }
      if (at < 0) continue;
      Group& group = groups[static_cast<std::size_t>(at)];
      group.notes.push_back({column, slot, group.time});
      group.time += StaffNoteWholeNotes(column, slot, row);
      if (cell->BeamRole == beam_role::kLast) at = -1;
    }
  return groups;
}

}  // namespace

void FitImportedBeamsToReach(int row) {
  std::vector<Group> groups = GroupsOfRow(row);
  for (Group& group : groups)
    while (group.split < kFinestSplit && !Reaches(group, group.split)) ++group.split;
  // Groups of one length are parted alike, so that the beats of a row look
  // the same wherever their notes stand closer.
  for (Group& group : groups)
    for (const Group& other : groups)
      if (other.mode == group.mode && std::fabs(other.time - group.time) < 1e-9)
        group.split = std::max(group.split, other.split);
  for (const Group& group : groups) WriteRoles(group, row);
}

}  // namespace lor
