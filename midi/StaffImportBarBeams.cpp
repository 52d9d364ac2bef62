#include "midi/StaffImportBarBeams.h"

#include <algorithm>
#include <span>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/BarBounds.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/Grouping.h"
#include "marks/BarDurationCount.h"
#include "midi/ImportPlacement.h"
#include "midi/MidiImport.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

constexpr int kBarNoteSlot = 23;
constexpr int kCountedModes = 6;
constexpr std::uint8_t kBeamedFrom = 24;  // an eighth and shorter take a beam

// The column of the row's last bar line before `column`, else the row's
// first: a bar of a whole row lies farther back than the bar check's
// search looks.
int PartStart(int column, int row) {
  int start = column - 1;
  while (start > FirstColumn && !EndsBar(ScoreGrid.Get(start, kSlotBarLine, row).SymbolCode)) --start;
  return start;
}

// The time before the bar that starts the voice's first row: the beats a
// pickup leaves out.
double PickupLead() {
  return static_cast<double>(MidiImport.MusicStart) / (4.0 * MidiImport.Timing.TicksPerQuarter);
}

// The import's own record of the time each row's bar holds at the row's
// end: a new import starts it empty.
double HeldAtRowEnd(int row) {
  const std::vector<double>& held = ImportPlacement.HeldAtRowEnd;
  return row >= 0 && static_cast<std::size_t>(row) < held.size() ? held[static_cast<std::size_t>(row)] : 0;
}

void SetHeldAtRowEnd(int row, double time) {
  std::vector<double>& held = ImportPlacement.HeldAtRowEnd;
  if (held.size() <= static_cast<std::size_t>(row)) held.resize(static_cast<std::size_t>(row) + 1, 0);
  held[static_cast<std::size_t>(row)] = time;
}

void ClearBeams(int start, int end, int row) {
  for (const BarStaffNote& note : StaffNotesBetween(start, end, row))
    if (note.voiceMode != voice_mode::kGrace) ScoreGrid(note.column, note.slot, row).BeamRole = 0;
}

void GroupByBeats(int column, int row, double lead) {
  CountStaffBar(
      column, kBarNoteSlot, row,
      [](int voiceMode) {
        if (voiceMode != voice_mode::kGrace) AutoGroupNotes(voiceMode);
      },
      lead);
}

// The notes of the beat the row's end cuts short: each run of short notes
// among them beamed on its own, as in a beat that ends.
void GroupCutBeat(int start, int row, const StaffBarSums& sums, double lead) {
  const double beat = BeatLength();
  const std::span<const BarStaffNote> found = StaffNotesBetween(start, ColumnCount, row);
  const std::vector<BarStaffNote> notes(found.begin(), found.end());
  std::vector<BarStaffNote> counted, cut;
  for (int mode = 0; mode < kCountedModes; ++mode) {
    if (mode == voice_mode::kGrace || !sums.held[static_cast<std::size_t>(mode)]) continue;
    const double left = std::fmod(std::fmod(lead, beat) + sums.total[static_cast<std::size_t>(mode)], beat);
    if (left < 1e-9) continue;
    // The first note of the mode in each column, the top one, as the bar
    // check counts them; from the row's end back as far as the beat began.
    counted.clear();
    for (const BarStaffNote& n : notes)
      if (n.voiceMode == mode && n.occupied && (counted.empty() || counted.back().column != n.column))
        counted.push_back(n);
    cut.clear();
    double time = 0;
    for (auto n = counted.rbegin(); n != counted.rend() && time < left - 1e-9; ++n) {
      cut.push_back(*n);
      time += StaffNoteWholeNotes(n->column, n->slot, row);
    }
    std::reverse(cut.begin(), cut.end());
    std::size_t runStart = 0;
    for (std::size_t i = 0; i <= cut.size(); ++i) {
      const bool beamable = i < cut.size() && ScoreGrid.Get(cut[i].column, cut[i].slot, row).NoteKind() != kStaffRestKind &&
                            ScoreGrid.Get(cut[i].column, cut[i].slot, row).ValueCode >= kBeamedFrom;
      if (beamable) continue;
      for (std::size_t k = runStart; i - runStart >= 2 && k < i; ++k) {
        const int role = k == runStart ? beam_role::kFirst : k + 1 == i ? beam_role::kLast : beam_role::kInner;
        ScoreGrid(cut[k].column, cut[k].slot, row).BeamRole = static_cast<std::uint8_t>(role);
      }
      runStart = i + 1;
    }
  }
}

}  // namespace

// The bar is beamed as the bar check beams a bar after an edit
// (marks/BarDurationCount.h): by beats, a compound metre's a dotted
// quarter, a tuplet in the time it plays, each run of short notes between
// rests and longer notes on its own. An imported bar so keeps its beams
// when it is edited, in the program and in every tool that imports,
// whatever hooks they installed. Grace notes keep the groups the import
// gave them: they are no part of a beat. A pickup's notes are beamed by
// the beats they fall on, after the time put before them, and so are the
// notes of a bar's last part that ran on from the systems before. No
// verdict is shown.
void GroupImportedBar(int column, int row) {
  const int start = PartStart(column, row);
  const RememberedBar bar(column - 1, row, start, column);
  ClearBeams(start, column, row);
  if (!HasMetre()) return;
  double lead = 0;
  if (start == FirstColumn && row < Settings.Int(si::VoiceCount)) {
    lead = PickupLead();
  } else if (start == FirstColumn) {
    // What the bar's part here leaves of the bar went before it.
    const StaffBarSums sums = CountStaffBar(column - 1, kBarNoteSlot, row, [](int) {});
    lead = std::max(0.0, static_cast<double>(BarLength() - *std::max_element(sums.total.begin(), sums.total.end())));
  }
  GroupByBeats(column - 1, row, lead);
}

void GroupOpenBarAtRowEnd(int row) {
  if (IsStaffLine(row) == 0) return;
  const int start = PartStart(ColumnCount + 1, row);
  const int voices = Settings.Int(si::VoiceCount);
  const double lead = start > FirstColumn ? 0 : row < voices ? PickupLead() : HeldAtRowEnd(row - voices);
  const RememberedBar bar(ColumnCount, row, start, ColumnCount);
  const bool empty = StaffNotesBetween(start, ColumnCount, row).empty();
  if (!empty) ClearBeams(start, ColumnCount, row);
  if (empty || !HasMetre()) {
    SetHeldAtRowEnd(row, lead);
    return;
  }
  GroupByBeats(ColumnCount, row, lead);
  const StaffBarSums sums = CountStaffBar(ColumnCount, kBarNoteSlot, row, [](int) {}, lead);
  SetHeldAtRowEnd(row, lead + *std::max_element(sums.total.begin(), sums.total.end()));
  GroupCutBeat(start, row, sums, lead);
}

}  // namespace lor
