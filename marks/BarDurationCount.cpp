#include "marks/BarDurationCount.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "core/BarBounds.h"
#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/MarksHooks.h"
#include "marks/MarksTexts.h"
#include "marks/TupletCount.h"
#include "platform/EventLoop.h"

namespace lor {

namespace {

constexpr int kNoteSlot = 23;
constexpr std::uint8_t kRestKind = 2;
constexpr std::uint8_t kWholeValue = 3;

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

// The running sum within a beat. A note that passes a beat boundary without
// landing on it leaves the sum offset (the overshoot); the numbered count
// does not group the beat it ends.
struct BeatCounter {
  double running = 0;
  bool overshoot = false;

  bool completes = false;  // the last note landed exactly on the beat's end
  bool passed = false;     // the last note reached or passed the beat's end

  // A note of several beats (a half note in 4/4) passes them all: what is
  // left over is the part of the beat it ends in.
  void Add(double wholeNotes, double beat) {
    running += wholeNotes;
    passed = running >= beat;
    if (!passed) {
      completes = false;
      return;
    }
    running = std::fmod(running, beat);
    completes = running == 0;
    overshoot = !completes;
  }
};

constexpr int kVoiceModes = 6;  // voice modes 0..5 are counted

// Values that take a beam: an eighth and shorter.
constexpr std::uint8_t kBeamedValue = 24;

// Hands every run of two or more beamable notes of a beat to the grouping:
// rests and longer notes split a beat's notes, so the sixteenths after an
// eighth rest, or the eighths after a quarter in a half-note beat, are
// beamed on their own.
void GroupBeatRuns(std::span<const BarStaffNote> beat, int row, int voiceMode,
                   const std::function<void(int voiceMode)>& groupBeat) {
  std::size_t runStart = 0;
  for (std::size_t i = 0; i <= beat.size(); ++i) {
    const bool beamable = i < beat.size() && ScoreGrid.Get(beat[i].column, beat[i].slot, row).NoteKind() != kRestKind &&
                          ScoreGrid.Get(beat[i].column, beat[i].slot, row).ValueCode >= kBeamedValue;
    if (beamable) continue;
    if (i - runStart >= 2) {
      SetGroupStart(beat[runStart].column, beat[runStart].slot, row);
      SetGroupEnd(beat[i - 1].column, beat[i - 1].slot, row);
      groupBeat(voiceMode);
    }
    runStart = i + 1;
  }
}

bool IsStaffNoteCode(std::int16_t code) { return code == kCodeStaffNote; }

}  // namespace

bool HasMetre() { return Settings[si::MeterDenominator] > 0 && Settings[si::MeterNumerator] > 0; }

namespace {

// Compound metres (3/8, 6/8, 9/8, 12/16 ...) beat in dotted notes of three.
bool CompoundMetre() { return Settings[si::MeterDenominator] >= 8 && Settings.Int(si::MeterNumerator) % 3 == 0; }

}  // namespace

double BeatLength() {
  if (CompoundMetre()) return 3.0 / Settings[si::MeterDenominator];
  return 1.0 / Settings[si::MeterDenominator];
}

double NumberedBeatLength() { return CompoundMetre() ? BeatLength() : std::min(BeatLength(), 0.25); }

float BarLength() { return Settings[si::MeterNumerator] / Settings[si::MeterDenominator]; }

double StaffNoteWholeNotes(int column, int slot, int row) {
  const ScoreCell& note = ScoreGrid.Get(column, slot, row);
  if (note.NoteKind() == kRestKind && note.ValueCode == kWholeValue) return BarLength();
  double beats = DurationCodeToBeats(column, slot, row);
  if (note.DotCount == 1)
    beats *= 1.5;
  else if (note.DotCount == 2)
    beats *= 1.75;
  return beats / 4;
}

StaffBarSums CountStaffBar(int column, int slot, int row, const std::function<void(int voiceMode)>& groupBeat,
                           double lead) {
  const double beat = BeatLength();
  StaffBarSums sums;
  const int first = FindBarStart(column, slot, row);
  const int last = FindBarEnd(column, slot, row);
  // The bar's notes are found once for all voice modes: grouping a beat
  // sets beams and stems, never which notes there are. Per column and voice
  // mode only the first note, the top one, counts; voice modes without
  // notes in the bar are not counted. A copy: grouping a beat reads notes.
  const std::span<const BarStaffNote> notes = StaffNotesBetween(first, last, row);
  std::vector<BarStaffNote> counted;
  counted.reserve(notes.size());
  // The notes of the beat being counted. Kept between calls: an import
  // counts every bar.
  thread_local std::vector<BarStaffNote> beatNotes;
  std::array<int, kVoiceModes> lastColumnOf;
  lastColumnOf.fill(first - 1);
  for (const BarStaffNote& note : notes) {
    if (note.voiceMode >= kVoiceModes || !note.occupied || lastColumnOf[note.voiceMode] == note.column) continue;
    lastColumnOf[note.voiceMode] = note.column;
    counted.push_back(note);
  }
  const std::vector<TupletSpan> spans = ArcTupletsBetween(first, last, row, IsStaffNoteCode);
  for (int m = 0; m < kVoiceModes; ++m) {
    if (lastColumnOf[static_cast<std::size_t>(m)] < first) continue;
    sums.held[static_cast<std::size_t>(m)] = true;
    BeatCounter counter;
    counter.running = std::fmod(lead, beat);
    TupletTime tuplets(spans);
    beatNotes.clear();
    std::size_t valueFrom = 0;  // the notes of beatNotes before the value being counted
    for (std::size_t i = 0; i < counted.size(); ++i) {
      const BarStaffNote& n = counted[i];
      if (n.voiceMode != m) continue;
      beatNotes.push_back(n);
      const double written = StaffNoteWholeNotes(n.column, n.slot, row);
      std::size_t next = i + 1;
      while (next < counted.size() && counted[next].voiceMode != m) ++next;
      const std::optional<double> value = tuplets.Take(n.column, written, next < counted.size() ? counted[next].column : -1);
      if (!value) continue;
      sums.total[static_cast<std::size_t>(m)] += static_cast<float>(*value);
      counter.Add(*value, beat);
      // A beat's notes are those wholly inside it: after a note that ran
      // into the beat, the notes that end it; before a note that runs past
      // its end, the notes that open it.
      if (counter.completes)
        GroupBeatRuns(beatNotes, row, m, groupBeat);
      else if (counter.passed)
        GroupBeatRuns(std::span(beatNotes).first(valueFrom), row, m, groupBeat);
      if (counter.passed) beatNotes.clear();
      valueFrom = beatNotes.size();
    }
  }
  return sums;
}

float CountNumberedBar(int column, int slot, int row, const NumberedBarRule& rule,
                       const std::function<void()>& groupBeat) {
  const double beat = NumberedBeatLength();
  BeatCounter counter;
  float total = 0;
  const int first = FindBarStart(column, slot, row);
  const int last = FindBarEnd(column, slot, row);
  auto counted = [&](int i) {
    return OccupancyOf(i, row) != 0 && ScoreGrid.InRange(i, kNoteSlot, row) &&
           rule.counts(ScoreGrid.Get(i, kNoteSlot, row).SymbolCode);
  };
  const std::vector<TupletSpan> spans = NumberedTupletsBetween(first, last, row, rule.counts);
  TupletTime tuplets(spans);
  for (int i = first; i <= last; ++i) {
    if (!counted(i)) continue;
    if (counter.running == 0 && tuplets.Opens(i)) SetGroupStart(i, kNoteSlot, row);
    double beats = rule.beatsOf(i, row);
    if (ScoreGrid.InRange(i + 1, kNoteSlot, row) && ScoreGrid.Get(i + 1, kNoteSlot, row).SymbolCode == kCodeDot)
      beats *= 1.5;
    int next = i + 1;
    while (next <= last && !counted(next)) ++next;
    const std::optional<double> value = tuplets.Take(i, beats / 4, next <= last ? next : -1);
    if (!value) continue;
    total += static_cast<float>(*value);
    const bool wasOvershoot = counter.overshoot;
    counter.Add(*value, beat);
    if (counter.completes) {
      SetGroupEnd(i, kNoteSlot, row);
      if (!wasOvershoot) groupBeat();
    }
  }
  return total;
}

BarVerdict ShowBarVerdict(BarVerdict verdict) {
  if (Settings[si::AutoBarCheckOff] != 0 || verdict == BarVerdict::NotJudged) return verdict;
  if (verdict != BarVerdict::Short) Beep();
  const char* text = verdict == BarVerdict::Short ? MsgBarShort : verdict == BarVerdict::Full ? MsgBarFull : MsgBarOver;
  if (MarksHooks.ShowStatusText) MarksHooks.ShowStatusText(1, text);
  return verdict;
}

BarVerdict CompareWithBar(float total) {
  const float bar = BarLength();
  return bar > total ? BarVerdict::Short : bar == total ? BarVerdict::Full : BarVerdict::Over;
}

BarVerdict JudgeBarTotal(float total) { return ShowBarVerdict(CompareWithBar(total)); }

}  // namespace lor
