// Lorstaff's bar-duration checks (`CheckBarDuration`,
// `CheckBarDurationNumbered`): the edited chord's stems are set first,
// every completed beat of staff notes is beamed per voice mode, and the
// verdict judges each melody line that sounds in the bar.
#include "marks/BarDurationCheck.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/BarBounds.h"
#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "marks/BarDurationCount.h"
#include "marks/MarksHooks.h"
#include "marks/NumberedNoteCells.h"
#include "marks/TupletCount.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

bool IsNumberedNoteOrRest(std::int16_t code) {
  switch (code) {
    case -6: case -5: case -3: case -2: case -1: case 1: case 2: case 3: case 20: return true;
    default: return false;
  }
}

// One melody line of the bar in whole notes: per column the first head of
// the line's voice mode, notes shared by both melodies included; a tuplet's
// notes count in the time it plays them.
float LineTotal(int column, int slot, int row, int voiceMode) {
  const int first = FindBarStart(column, slot, row);
  const int last = FindBarEnd(column, slot, row);
  std::vector<std::pair<int, double>> notes;  // column, written whole notes
  for (int i = first; i <= last; ++i) {
    if (OccupancyOf(i, row) == 0) continue;
    const StaffChord chord = FindStaffChord(i, row, voiceMode);
    if (chord.count != 0) notes.emplace_back(i, StaffNoteWholeNotes(i, chord.top, row));
  }
  const std::vector<TupletSpan> spans =
      ArcTupletsBetween(first, last, row, [](std::int16_t code) { return code == kCodeStaffNote; });
  TupletTime tuplets(spans);
  float total = 0;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const int next = k + 1 < notes.size() ? notes[k + 1].first : -1;
    if (const std::optional<double> value = tuplets.Take(notes[k].first, notes[k].second, next))
      total += static_cast<float>(*value);
  }
  return total;
}

// An over-full line outweighs a short one, a short one a full one.
BarVerdict Worse(BarVerdict a, BarVerdict b) {
  auto weight = [](BarVerdict v) {
    return v == BarVerdict::Over ? 3 : v == BarVerdict::Short ? 2 : v == BarVerdict::Full ? 1 : 0;
  };
  return weight(a) >= weight(b) ? a : b;
}

// The free voice and the two melodies each make a line when the bar holds
// notes of their own; a bar with none of them is judged by its shared
// notes, or found short when empty. Grace notes do not count.
BarVerdict JudgeSoundingLines(const StaffBarSums& sums, int column, int slot, int row) {
  BarVerdict verdict = BarVerdict::NotJudged;
  for (int m : {voice_mode::kFree, voice_mode::kLower, voice_mode::kUpper})
    if (sums.held[static_cast<std::size_t>(m)]) verdict = Worse(verdict, CompareWithBar(LineTotal(column, slot, row, m)));
  if (verdict == BarVerdict::NotJudged) verdict = CompareWithBar(LineTotal(column, slot, row, voice_mode::kFree));
  return verdict;
}

// The bar's sums, with the edited chord's stems set and its beats grouped;
// nothing without a metre.
std::optional<StaffBarSums> GroupBarBeats(int column, int slot, int row) {
  if (ScoreGrid.InRange(column, slot, row))
    SetChordStemDirection(column, row, ScoreGrid.Get(column, slot, row).VoiceMode);
  if (MarksHooks.ClearGroupMarks) MarksHooks.ClearGroupMarks(column, slot, row);
  if (!HasMetre()) return std::nullopt;
  return CountStaffBar(column, slot, row, [](int m) {
    if (MarksHooks.AutoGroupNotes) MarksHooks.AutoGroupNotes(m);
  });
}

}  // namespace

BarVerdict CheckBarDuration(int column, int slot, int row) {
  const RememberedBar bar(column, row);  // grouping and judging read the bar many times
  const std::optional<StaffBarSums> sums = GroupBarBeats(column, slot, row);
  if (!sums) return BarVerdict::NotJudged;
  return ShowBarVerdict(JudgeSoundingLines(*sums, column, slot, row));
}

void GroupStaffBarBeats(int column, int slot, int row) {
  const RememberedBar bar(column, row);  // clearing and counting both read the bar
  GroupBarBeats(column, slot, row);
}

BarVerdict CheckBarDurationNumbered(int column, int slot, int row) {
  if (!HasMetre()) return BarVerdict::NotJudged;
  const NumberedBarRule rule{IsNumberedNoteOrRest, [](int c, int r) { return NumberedNoteBeats(c, 23, r); }};
  return JudgeBarTotal(CountNumberedBar(column, slot, row, rule, [] {
    if (MarksHooks.AutoGroupNumberedNotes) MarksHooks.AutoGroupNumberedNotes();
  }));
}

}  // namespace lor
