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
#include "marks/BarLines.h"
#include "marks/CellEdit.h"
#include "marks/MarksHooks.h"
#include "marks/VoiceLine.h"
#include "platform/Rounding.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

int Voices() { return std::max(1, Settings.Int(si::VoiceCount)); }

bool IsNumberedNoteCode(std::int16_t code) {
  return code == -1 || code == -2 || code == -3 || code == -5 || code == -6 || code == 20;
}

// Columns a note asks for before it: four a beat.
double NoteWidth(std::uint8_t valueCode) {
  switch (valueCode) {
    case 3: return 16;
    case 4: return 12;
    case 6: return 8;
    case 24: return 2;
    case 48: return 1;
    case 96: return 0.5;
    default: return 4;
  }
}

// Inserts n empty columns at pos in every voice; false, changing nothing,
// when the score cannot grow by that much.
bool InsertAllVoices(int pos, int n) {
  int last = -1;
  for (int v = 0; v < Voices(); ++v) last = std::max(last, VoiceLine(v).LastUsed());
  if (last >= pos && !EnsureLineCapacity(last + n)) return false;
  for (int v = 0; v < Voices(); ++v) {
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
  for (int v = 0; v < Voices(); ++v) m = std::min(m, VoiceLine(v).EmptyBefore(pos));
  if (m <= 0) return 0;
  for (int v = 0; v < Voices(); ++v) {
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
  for (int v = 0; v < Voices(); ++v) {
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
  for (int v = 0; v < Voices(); ++v) {
    const VoiceLine line(v);
    int previous = -1;
    for (int pos = 0; pos < line.Capacity(); ++pos) {
      if (line.Empty(pos)) continue;
      bool hasNote = false;
      for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
        const ScoreCell& cell = ScoreGrid.Get(line.Column(pos), s, line.Row(pos));
        if (!IsNumberedNoteCode(cell.SymbolCode)) continue;
        hasNote = true;
        const double w = NoteWidth(cell.ValueCode);
        const int distance = pos - previous;
        if (distance < w) {
          pos += InsertInBar(line, pos, RoundHalfEven(w - distance));
          break;
        }
        if (distance > w) {
          pos -= DeleteInBar(line, pos, RoundHalfEven(distance - w));
          break;
        }
      }
      if (hasNote || line.HasBarCell(pos)) previous = pos;
    }
  }
}

void ReflowGroupBeats() {
  const float denominator = Settings[si::MeterDenominator];
  if (denominator <= 0) return;
  const double beat = 1.0 / denominator;
  struct Recorded {
    int pos, slot, value;
  };
  for (int v = 0; v < Voices(); ++v) {
    const VoiceLine line(v);
    std::vector<std::vector<Recorded>> events;
    for (int pos = 0; pos < line.Capacity(); ++pos) {
      if (line.HasBarCell(pos)) {
        events.clear();
        continue;
      }
      if (line.Empty(pos)) continue;
      events.emplace_back();
      const int c = line.Column(pos), r = line.Row(pos);
      for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
        if (!IsNumberedNoteCode(ScoreGrid.Get(c, s, r).SymbolCode)) continue;
        const int value = RoundHalfEven(4.0 / DurationCodeToBeats(c, s, r));
        events.back().push_back({pos, s, value});
        if (value != 0 && value < denominator) {
          events.clear();
          break;
        }
        double sum = 0;
        for (const auto& event : events)
          for (const Recorded& note : event) sum += note.value != 0 ? 1.0 / note.value : 0.0;
        if (sum == beat) {
          for (std::size_t e = 0; e < events.size(); ++e) {
            const std::uint8_t role = e + 1 == events.size() ? 3 : e == 0 ? 1 : 2;
            for (const Recorded& note : events[e])
              EditCell(line.Column(note.pos), note.slot, line.Row(note.pos)).BeamRole = role;
          }
        }
        if (sum >= beat) {
          events.clear();
          break;
        }
      }
    }
  }
}

void ReflowMoveBars() {
  if (BarColumnStep <= 0) return;
  for (int v = 0; v < Voices(); ++v) {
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
