#include "marks/Reflow.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/Settings.h"
#include "marks/BarDurationCount.h"
#include "marks/BarLines.h"
#include "marks/CellEdit.h"
#include "marks/MarksHooks.h"
#include "marks/NumberedNoteCells.h"
#include "marks/VoiceLine.h"
#include "platform/Rounding.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// A note stands as many columns after the one before as that one lasts,
// four a beat; the first note of a bar half a beat after its bar line.
constexpr double kColumnsPerBeat = 4;
constexpr double kLeadInColumns = 2;

// The slot of the column's first numbered note, from the top.
std::optional<int> FirstNumberedNote(const VoiceLine& line, int pos) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (IsNumberedNoteCode(ScoreGrid.Get(line.Column(pos), s, line.Row(pos)).SymbolCode)) return s;
  return std::nullopt;
}

// Beats (quarter = 1) of the numbered note at the line's position and
// slot; a dot in the next column makes it half as long again.
double NoteBeats(const VoiceLine& line, int pos, int slot) {
  double beats = NumberedNoteBeats(line.Column(pos), slot, line.Row(pos));
  if (pos + 1 < line.Capacity() && ScoreGrid.InRange(line.Column(pos + 1), slot, line.Row(pos + 1)) &&
      ScoreGrid.Get(line.Column(pos + 1), slot, line.Row(pos + 1)).SymbolCode == kCodeDot)
    beats *= 1.5;
  return beats;
}

// Inserts n empty columns at pos in every voice; false, changing nothing,
// when the score cannot grow by that much.
bool InsertAllVoices(int pos, int n) {
  int last = -1;
  for (int v = 0; v < VoicesPerSystem(); ++v) last = std::max(last, VoiceLine(v).LastUsed());
  if (last >= pos && !EnsureLineCapacity(last + n)) return false;
  for (int v = 0; v < VoicesPerSystem(); ++v) {
    const VoiceLine line(v);
    const int used = line.LastUsed();
    if (used >= pos) line.Shift(pos, used, n);
  }
  return true;
}

// Removes up to n columns before pos in every voice, as many as are empty
// in all of them; returns how many went.
int DeleteAllVoices(int pos, int n) {
  int m = n;
  for (int v = 0; v < VoicesPerSystem(); ++v) m = std::min(m, VoiceLine(v).EmptyBefore(pos));
  if (m <= 0) return 0;
  for (int v = 0; v < VoicesPerSystem(); ++v) {
    const VoiceLine line(v);
    line.Shift(pos, std::max(line.LastUsed(), pos - 1), -m);
  }
  return m;
}

// Moves the columns from pos to the bar's closing bar line right by up to
// n, into the empty columns before that line; returns the distance moved.
int InsertInBar(const VoiceLine& line, int pos, int n) {
  const int bar = line.BarAtOrAfter(pos + 1);
  int room = 0;
  for (int p = bar - 1; p > pos && line.Empty(p) && room < n; --p) ++room;
  const int m = std::min(n, room);
  if (m > 0) line.Shift(pos, bar - 1 - m, m);
  return m;
}

// Moves the columns from pos to the bar's closing bar line left by up to n,
// over the empty columns before pos; returns the distance moved.
int DeleteInBar(const VoiceLine& line, int pos, int n) {
  const int m = std::min(n, line.EmptyBefore(pos));
  if (m <= 0) return 0;
  const int bar = line.BarAtOrAfter(pos + 1);
  const int end = bar < line.Capacity() ? bar - 1 : line.LastUsed();
  line.Shift(pos, end, -m);
  return m;
}

// The preceding bar line of the first voice is the start of its first row;
// the other voices' first bars have none and keep their width.
std::optional<int> FirstPrecedingBar(int voice) {
  if (voice == 0) return -1;
  return std::nullopt;
}

}  // namespace

void ReflowPrepareGrid() {
  const int lastRow = Settings.Int(si::LastRow);
  const int grown = std::clamp(lastRow * 3 / 16 * 16 - 1, lastRow, std::max(lastRow, kMaxLastRow));
  Settings[si::LastRow] = static_cast<float>(grown);
  ScoreGrid.ResizeRows(grown + 1 + CellGrid::kGrowthRows);
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(Settings.Int(si::FirstShownRow), grown + 1);

  const int width = 2 * BarColumnStep;
  if (BarColumnStep <= 0) return;
  for (int v = 0; v < VoicesPerSystem(); ++v) {
    const VoiceLine line(v);
    std::optional<int> previous = FirstPrecedingBar(v);
    for (int pos = 0; pos < line.Capacity(); ++pos) {
      if (!line.HasBarCell(pos)) continue;
      if (previous && pos - *previous < width) {
        const int n = width - (pos - *previous);
        if (!InsertAllVoices(pos, n)) return;
        pos += n;
      }
      previous = pos;
    }
  }
}

void ReflowSpaceNotes() {
  for (int v = 0; v < VoicesPerSystem(); ++v) {
    const VoiceLine line(v);
    // Where the previous note or bar line stands, and how many columns the
    // next note keeps from it: the previous note's length, or the lead-in
    // after a bar line and at the start of the row.
    int previous = -1;
    double width = kLeadInColumns;
    for (int pos = 0; pos < line.Capacity(); ++pos) {
      if (line.Empty(pos)) continue;
      if (const std::optional<int> slot = FirstNumberedNote(line, pos)) {
        const int distance = pos - previous;
        if (distance < width) pos += InsertInBar(line, pos, RoundHalfEven(width - distance));
        else if (distance > width) pos -= DeleteInBar(line, pos, RoundHalfEven(distance - width));
        previous = pos;
        width = kColumnsPerBeat * NoteBeats(line, pos, *slot);
      }
      if (line.HasBarCell(pos)) {
        previous = pos;
        width = kLeadInColumns;
      }
    }
  }
}

void ReflowGroupBeats() {
  if (!HasMetre()) return;
  const double beat = 4 * BeatLength();  // in quarters
  // A note column of the pending beat: its numbered notes (a chord's tones
  // share the length of its first).
  struct NoteColumn {
    int pos;
    std::vector<int> slots;
  };
  for (int v = 0; v < VoicesPerSystem(); ++v) {
    const VoiceLine line(v);
    std::vector<NoteColumn> pending;
    double sum = 0;
    auto restart = [&] {
      pending.clear();
      sum = 0;
    };
    for (int pos = 0; pos < line.Capacity(); ++pos) {
      if (line.HasBarCell(pos)) {
        restart();
        continue;
      }
      if (line.Empty(pos)) continue;
      NoteColumn column{pos, {}};
      double beats = 0;
      for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
        if (!IsNumberedNoteCode(ScoreGrid.Get(line.Column(pos), s, line.Row(pos)).SymbolCode)) continue;
        if (column.slots.empty()) beats = NoteBeats(line, pos, s);
        column.slots.push_back(s);
      }
      if (column.slots.empty()) continue;
      // A note longer than the beat ends the pending beat unmarked.
      if (beats > beat) {
        restart();
        continue;
      }
      pending.push_back(std::move(column));
      sum += beats;
      if (sum == beat) {
        for (std::size_t k = 0; k < pending.size(); ++k) {
          const int role = k + 1 == pending.size() ? 3 : k == 0 ? 1 : 2;
          for (int s : pending[k].slots)
            SetNumberedGroupRole(EditCell(line.Column(pending[k].pos), s, line.Row(pending[k].pos)), role);
        }
      }
      if (sum >= beat) restart();
    }
  }
}

void ReflowMoveBars() {
  if (BarColumnStep <= 0) return;
  for (int v = 0; v < VoicesPerSystem(); ++v) {
    const VoiceLine line(v);
    std::optional<int> previous = FirstPrecedingBar(v);
    for (int pos = 0; pos < line.Capacity(); ++pos) {
      if (!line.HasBarCell(pos)) continue;
      if (previous && pos - *previous > BarColumnStep) pos -= DeleteAllVoices(pos, pos - *previous - BarColumnStep);
      previous = pos;
    }
  }
}

bool ReflowScore() {
  if (BarColumnStep <= 0) return false;
  OpenUndoStep();
  ReflowPrepareGrid();
  ReflowSpaceNotes();
  ReflowGroupBeats();
  ReflowMoveBars();
  Settings[si::InsertDeleteCount] = 1;
  Settings[si::ScoreModified] = 1;
  TrimEmptyPages();
  if (MarksHooks.RedrawPage) MarksHooks.RedrawPage();
  return true;
}

}  // namespace lor
