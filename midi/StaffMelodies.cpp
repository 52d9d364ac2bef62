#include "midi/StaffMelodies.h"

#include <algorithm>
#include <utility>

#include "core/ScoreGrid.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

// A rest stands on the middle line for a lone voice, on the top line for
// the upper melody and on the bottom line for the lower; and two staff
// spaces at least from the other melody's nearest note.
constexpr int kLoneRestSlot = kSlotStaffMiddleLine;
constexpr int kUpperRestSlot = kSlotStaffTopLine;
constexpr int kLowerRestSlot = kSlotStaffBottomLine;
constexpr int kRestClearance = 4;

struct MelodyBars {
  std::vector<std::vector<bool>> withNotes;  // per track, per bar
  std::int64_t barTicks = 1;
};

MelodyBars& Bars() {
  static MelodyBars bars;
  return bars;
}

bool HasNotes(int track, std::int64_t bar) {
  const std::vector<bool>& bars = Bars().withNotes.at(static_cast<std::size_t>(track));
  return bar >= 0 && static_cast<std::size_t>(bar) < bars.size() && bars[static_cast<std::size_t>(bar)];
}

// The other track of the track's voice, -1 for none.
int PartnerOf(int track) {
  const int voice = ImportVoiceOfTrack(track);
  for (const int other : {track - 1, track + 1})
    if (other >= 0 && static_cast<std::size_t>(other) < MidiImport.Tracks.size() && ImportVoiceOfTrack(other) == voice)
      return other;
  return -1;
}

bool IsRest(const ScoreCell& cell) { return cell.SymbolCode == kCodeStaffNote && cell.NoteKind() == kStaffRestKind; }

bool IsOtherMelodysNote(const ScoreCell& cell, int mode) {
  return cell.SymbolCode == kCodeStaffNote && !IsRest(cell) && cell.VoiceMode != mode &&
         cell.VoiceMode != voice_mode::kGrace;
}

bool FreeCell(int column, int slot, int row) {
  return !ScoreGrid.InRange(column, slot, row) || ScoreGrid.Get(column, slot, row).SymbolCode == 0;
}

// The first empty slot from `from` on, two slots a step toward `step`'s
// side; the other side when that side has none.
int EmptySlotFrom(int column, int row, int from, int step) {
  for (int s = from; s > kSlotFirstMusic && s < kSlotLastMusic; s += step)
    if (FreeCell(column, s, row)) return s;
  for (int s = from - step; s > kSlotFirstMusic && s < kSlotLastMusic; s -= step)
    if (FreeCell(column, s, row)) return s;
  return from;
}

// A slot on a line or a ledger line, toward `step`'s side.
int OnALine(int slot, int step) { return (slot - kSlotStaffMiddleLine) % 2 == 0 ? slot : slot + (step < 0 ? -1 : 1); }

void MoveCell(int column, int from, int to, int row) {
  ScoreCell moved = std::move(ScoreGrid.At(column, from, row));
  ScoreGrid.At(column, from, row) = ScoreCell{};
  ScoreGrid.At(column, to, row) = std::move(moved);
}

}  // namespace

void FindImportedMelodyBars(const std::vector<ImportTrack>& tracks, const ImportTiming& timing) {
  MelodyBars& bars = Bars();
  bars.barTicks = std::max(1, timing.BarTicks);
  bars.withNotes.assign(tracks.size(), {});
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    if (tracks[t].Melody == voice_mode::kFree) continue;
    std::vector<bool>& withNotes = bars.withNotes[t];
    std::int64_t tick = 0;
    for (const MidiEventNode* c = tracks[t].Events.Head().Next; !c->IsHead(); tick += c->Ticks, c = c->Next) {
      if (c->Kind != kMidiNote) continue;
      const std::size_t bar = static_cast<std::size_t>(tick / bars.barTicks);
      if (withNotes.size() <= bar) withNotes.resize(bar + 1, false);
      withNotes[bar] = true;
    }
  }
}

void ForgetImportedMelodyBars() { Bars() = MelodyBars{}; }

int ImportedMelodyMode(int track, std::int64_t tick) {
  const int melody = MidiImport.Tracks.at(static_cast<std::size_t>(track)).Melody;
  const int partner = melody == voice_mode::kFree ? -1 : PartnerOf(track);
  if (partner < 0 || static_cast<std::size_t>(track) >= Bars().withNotes.size()) return voice_mode::kFree;
  const std::int64_t bar = tick / Bars().barTicks;
  const bool mine = HasNotes(track, bar), theirs = HasNotes(partner, bar);
  if (mine && theirs) return melody;
  if (mine || (!theirs && melody == voice_mode::kUpper)) return voice_mode::kFree;
  return -1;
}

int MelodyRestSlot(int column, int row, int mode) {
  if (mode == voice_mode::kUpper || mode == voice_mode::kLower) {
    const bool upper = mode == voice_mode::kUpper;
    const int step = upper ? -2 : 2;
    int slot = upper ? kUpperRestSlot : kLowerRestSlot;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      if (!ScoreGrid.LineStored(s, row) || !IsOtherMelodysNote(ScoreGrid.Get(column, s, row), mode)) continue;
      slot = upper ? std::min(slot, s - kRestClearance) : std::max(slot, s + kRestClearance);
    }
    return EmptySlotFrom(column, row, OnALine(slot, step), step);
  }
  return EmptySlotFrom(column, row, kLoneRestSlot, -2);
}

void MoveRestsClearOf(int column, int row, int mode, int slot) {
  if (mode != voice_mode::kUpper && mode != voice_mode::kLower) return;
  const bool upper = mode == voice_mode::kUpper;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    if (!ScoreGrid.LineStored(s, row)) continue;
    const ScoreCell& cell = ScoreGrid.Get(column, s, row);
    if (!IsRest(cell) || cell.VoiceMode == mode || cell.VoiceMode == voice_mode::kFree) continue;
    // The rest is the lower melody's under an upper note, or the upper's over a lower note.
    const bool touches = upper ? s < slot + kRestClearance : s > slot - kRestClearance;
    if (!touches) continue;
    const int step = upper ? 2 : -2;
    const int to =
        EmptySlotFrom(column, row, OnALine(upper ? slot + kRestClearance : slot - kRestClearance, step), step);
    if (to != s) MoveCell(column, s, to, row);
  }
}

bool HeldByOtherMelody(int column, int slot, int row, int mode) {
  if (FreeCell(column, slot, row)) return false;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  return cell.SymbolCode != kCodeStaffNote || cell.VoiceMode != mode;
}

}  // namespace lor
