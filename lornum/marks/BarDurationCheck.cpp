// Lornum's bar-duration checks of numbered and staff notes, which hand
// each completed beat to the automatic grouping.
#include "marks/BarDurationCheck.h"

#include <array>

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/BarBounds.h"
#include "marks/MarksHooks.h"
#include "marks/MarksTexts.h"
#include "marks/Occupancy.h"
#include "platform/EventLoop.h"

namespace lor {

namespace {

constexpr int kNoteSlot = 23;

bool IsNumberedNoteOrRest(std::int16_t code) {
  return code == -1 || code == -2 || code == -3 || code == -5 || code == -6 || code == 20;
}

// The beat in whole notes: one denominator note, a dotted quarter in 6/8.
double BeatLength() {
  if (Settings[si::MeterNumerator] == 6 && Settings[si::MeterDenominator] == 8) return 3.0 / 8.0;
  return 1.0 / Settings[si::MeterDenominator];
}

void SetGroupStart(int column, int slot, int row) {
  Settings[si::GroupRange + 0] = static_cast<float>(column);
  Settings[si::GroupRange + 1] = static_cast<float>(slot);
  Settings[si::GroupRange + 2] = static_cast<float>(row);
}

void SetGroupEnd(int column, int slot, int row) {
  Settings[si::GroupRange + 3] = static_cast<float>(column);
  Settings[si::GroupRange + 4] = static_cast<float>(slot);
  Settings[si::GroupRange + 5] = static_cast<float>(row);
}

void GroupBeat(int voiceMode, int row) {
  if (IsStaffLine(row) != 0) {
    if (MarksHooks.AutoGroupNotes) MarksHooks.AutoGroupNotes(voiceMode);
  } else if (MarksHooks.AutoGroupNumberedNotes) {
    MarksHooks.AutoGroupNumberedNotes();
  }
}

// The running sum within a beat. A note that passes a beat boundary without
// landing on it leaves the sum offset (the overshoot), and the beats it
// ends are not grouped.
struct BeatCounter {
  double running = 0;
  bool overshoot = false;

  bool completes = false;  // the last note landed exactly on the beat's end
  bool passed = false;     // the last note reached or passed the beat's end

  void Add(double wholeNotes, double beat) {
    running += wholeNotes;
    completes = running == beat;
    passed = running >= beat;
    if (passed) {
      running -= beat;
      overshoot = running != 0;
    }
  }
};

BarVerdict Judge(float total) {
  const float q = Settings[si::MeterNumerator] / Settings[si::MeterDenominator];
  const BarVerdict verdict = q > total ? BarVerdict::Short : q == total ? BarVerdict::Full : BarVerdict::Over;
  if (Settings[si::AutoBarCheckOff] != 0) return verdict;
  if (verdict != BarVerdict::Short) Beep();
  const char* text = verdict == BarVerdict::Short ? MsgBarShort : verdict == BarVerdict::Full ? MsgBarFull : MsgBarOver;
  if (MarksHooks.ShowStatusText) MarksHooks.ShowStatusText(1, text);
  return verdict;
}

bool HasMetre() { return Settings[si::MeterDenominator] > 0 && Settings[si::MeterNumerator] > 0; }

}  // namespace

BarVerdict CheckBarDurationNumbered(int column, int slot, int row) {
  if (!HasMetre()) return BarVerdict::NotJudged;
  const double beat = BeatLength();
  BeatCounter counter;
  float total = 0;
  const int last = FindBarEnd(column, slot, row);
  for (int i = FindBarStart(column, slot, row); i <= last; ++i) {
    if (OccupancyOf(i, row) == 0 || !ScoreGrid.InRange(i, kNoteSlot, row)) continue;
    if (!IsNumberedNoteOrRest(ScoreGrid.Get(i, kNoteSlot, row).SymbolCode)) continue;
    if (counter.running == 0) SetGroupStart(i, kNoteSlot, row);
    double beats = DurationCodeToBeats(i, kNoteSlot, row);
    if (ScoreGrid.InRange(i + 1, kNoteSlot, row) && ScoreGrid.Get(i + 1, kNoteSlot, row).SymbolCode == kCodeDot)
      beats *= 1.5;
    const bool wasOvershoot = counter.overshoot;
    total += static_cast<float>(beats / 4);
    counter.Add(beats / 4, beat);
    if (counter.completes) {
      SetGroupEnd(i, kNoteSlot, row);
      if (!wasOvershoot) GroupBeat(2, row);
    }
  }
  return Judge(total);
}

BarVerdict CheckBarDuration(int column, int slot, int row) {
  if (MarksHooks.ClearGroupMarks) MarksHooks.ClearGroupMarks(column, slot, row);
  if (!HasMetre()) return BarVerdict::NotJudged;
  const double beat = BeatLength();
  std::array<float, 6> totals{};  // voice modes 0..5
  const int first = FindBarStart(column, slot, row);
  const int last = FindBarEnd(column, slot, row);
  for (int m = 0; m <= 5; ++m) {
    BeatCounter counter;
    int rests = 0;
    for (int i = first; i <= last; ++i) {
      if (OccupancyOf(i, row) == 0) continue;
      int noteSlot = kSlotFirstMusic;
      for (; noteSlot <= kSlotLastMusic; ++noteSlot) {
        if (!ScoreGrid.InRange(i, noteSlot, row)) continue;
        const ScoreCell& c = ScoreGrid.Get(i, noteSlot, row);
        if (c.SymbolCode == kCodeStaffNote && c.VoiceMode == m) break;
      }
      if (noteSlot > kSlotLastMusic) continue;
      const ScoreCell& note = ScoreGrid.Get(i, noteSlot, row);
      if (note.NoteKind() == 2) ++rests;
      if (counter.running == 0) SetGroupStart(i, noteSlot, row);
      double beats = DurationCodeToBeats(i, noteSlot, row);
      if (note.DotCount == 1)
        beats *= 1.5;
      else if (note.DotCount == 2)
        beats *= 1.75;
      const bool wasOvershoot = counter.overshoot;
      totals[static_cast<std::size_t>(m)] += static_cast<float>(beats / 4);
      counter.Add(beats / 4, beat);
      if (counter.completes) {
        SetGroupEnd(i, noteSlot, row);
        if (rests == 0 && !wasOvershoot) GroupBeat(m, row);
      }
      if (counter.passed) rests = 0;
    }
  }
  return Judge(totals[0]);
}

}  // namespace lor
