// Lornum's bar-duration checks of numbered and staff notes, which hand
// each completed beat to the automatic grouping.
#include "marks/BarDurationCheck.h"

#include <optional>

#include "core/BarBounds.h"
#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/Undo.h"
#include "marks/BarDurationCount.h"
#include "marks/MarksHooks.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

bool IsNumberedNoteOrRest(std::int16_t code) {
  return code == -1 || code == -2 || code == -3 || code == -5 || code == -6 || code == 20;
}

void GroupBeat(int voiceMode, int row) {
  if (IsStaffLine(row) != 0) {
    if (MarksHooks.AutoGroupNotes) MarksHooks.AutoGroupNotes(voiceMode);
  } else if (MarksHooks.AutoGroupNumberedNotes) {
    MarksHooks.AutoGroupNumberedNotes();
  }
}

// The stems of the edited chord turn by the middle line, recorded so that
// undoing the edit turns them back.
void TurnEditedChordStems(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const int mode = ScoreGrid.Get(column, slot, row).VoiceMode;
  const StaffChord chord = FindStaffChord(column, row, mode);
  for (int s = chord.top; chord.count > 0 && s <= chord.bottom; ++s)
    if (IsChordHead(ScoreGrid.Get(column, s, row), mode)) SaveUndoCell(column, s, row);
  SetChordStemDirection(column, row, mode);
}

// The bar's sums, with the edited chord's stems set and its beats grouped;
// nothing without a metre.
std::optional<StaffBarSums> GroupBarBeats(int column, int slot, int row) {
  TurnEditedChordStems(column, slot, row);
  if (MarksHooks.ClearGroupMarks) MarksHooks.ClearGroupMarks(column, slot, row);
  if (!HasMetre()) return std::nullopt;
  return CountStaffBar(column, slot, row, [row](int m) { GroupBeat(m, row); });
}

}  // namespace

BarVerdict CheckBarDurationNumbered(int column, int slot, int row) {
  if (!HasMetre()) return BarVerdict::NotJudged;
  const NumberedBarRule rule{IsNumberedNoteOrRest,
                             [](int c, int r) { return static_cast<double>(DurationCodeToBeats(c, 23, r)); }};
  return JudgeBarTotal(CountNumberedBar(column, slot, row, rule, [row] { GroupBeat(2, row); }));
}

BarVerdict CheckBarDuration(int column, int slot, int row) {
  const RememberedBar bar(column, row);  // clearing and counting both read the bar
  const std::optional<StaffBarSums> sums = GroupBarBeats(column, slot, row);
  if (!sums) return BarVerdict::NotJudged;
  return JudgeBarTotal(sums->total[0]);
}

void GroupStaffBarBeats(int column, int slot, int row) {
  const RememberedBar bar(column, row);
  GroupBarBeats(column, slot, row);
}

}  // namespace lor
