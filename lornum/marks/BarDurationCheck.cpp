// Lornum's bar-duration checks of numbered and staff notes, which hand
// each completed beat to the automatic grouping.
#include "marks/BarDurationCheck.h"

#include <optional>

#include "core/BarBounds.h"
#include "core/Helpers.h"
#include "marks/BarDurationCount.h"
#include "marks/MarksHooks.h"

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

// The bar's sums, with its beats grouped; nothing without a metre.
std::optional<StaffBarSums> GroupBarBeats(int column, int slot, int row) {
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
