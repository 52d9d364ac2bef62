/*
 * Works out how far a bar line shared by neighbouring rows runs, one bar cell at a time.
 * OpenBarSpan reads group types through RowOverrideValue, advances a run counter that outlives the
 * call and stores a top in BarLineTops where a group starts. CloseBarSpan searches that table
 * upwards, so the rows above must have been opened since the last ClearRepeatTables. The two guard
 * classes change the defaults RowOverrideValue reads, so they must be alive around the calls they
 * are to affect. ApplyBarPercussionState stands apart: it copies a drum flag from the settings
 * entry a bar inherits from.
 */
#include "marks/BarGroupSpans.h"

#include <algorithm>
#include <optional>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/BarNumber.h"

namespace lor {

namespace {

// Division truncates towards zero: with 4 voices, row -1 falls in system 0 like row 0, so no
// system change is seen between them.
std::int32_t SystemOf(std::int32_t row) { return row / VoicesPerSystem(); }

// A run of 1 marks a group's first row: types 1, 1, 2 in one system give runs[1] = 1, runs[1] = 2,
// runs[2] = 1. Further cells of the same row leave the run alone, so each column of a first row
// still sees 1.
void CountRun(BarGroupState& st, std::int32_t row, std::int32_t dPrev, std::int32_t tCur) {
  if (dPrev > 0 && row != st.rememberedRow) st.runs.fill(0);
  const bool sameRow = row == st.rememberedRow && (row != 0 || st.rememberedRow == -1);
  if (!sameRow && tCur >= 0 && tCur <= 3) {
    const std::int32_t kept = st.runs[static_cast<std::size_t>(tCur)];
    st.runs.fill(0);
    st.runs[static_cast<std::size_t>(tCur)] = kept + 1;
  }
  // Row 0 is remembered as -1 and so never matches: each of its cells counts again.
  st.rememberedRow = row == 0 ? -1 : row;
}

// A row closes its group where it stands alone (type 0), the next row
// shown belongs to another system or to another group type.
bool ClosesGroup(bool alone, std::int32_t tCur, std::int32_t tNext, std::int32_t dNext) {
  return alone || dNext > 0 || tNext != tCur;
}

}  // namespace

VoiceDefaultsForcedOff::VoiceDefaultsForcedOff() {
  for (std::int32_t v = 0; v <= std::min(VoicesPerSystem(), 16); ++v) {
    saved_[static_cast<std::size_t>(v)] = Settings[si::VoiceRowDefault + v];
    Settings[si::VoiceRowDefault + v] = 0;
  }
}

// The voice count is read afresh here, so it must not change during the guard's life, or other
// entries would be restored than were saved.
VoiceDefaultsForcedOff::~VoiceDefaultsForcedOff() {
  for (std::int32_t v = 0; v <= std::min(VoicesPerSystem(), 16); ++v)
    Settings[si::VoiceRowDefault + v] = saved_[static_cast<std::size_t>(v)];
}

// The old flag is saved before the body sets it to 1, so a guard inside another restores what it
// found.
SystemLineGrouping::SystemLineGrouping() : typesOnly_(VoiceGroupTypesOnly) {
  for (std::size_t v = 0; v < defaults_.size(); ++v) {
    defaults_[v] = Settings[si::VoiceRowDefault + static_cast<int>(v)];
    Settings[si::VoiceRowDefault + static_cast<int>(v)] = 1;
  }
  VoiceGroupTypesOnly = 1;
}

SystemLineGrouping::~SystemLineGrouping() {
  for (std::size_t v = 0; v < defaults_.size(); ++v)
    Settings[si::VoiceRowDefault + static_cast<int>(v)] = defaults_[v];
  VoiceGroupTypesOnly = typesOnly_;
}

// The cell's PlayLength is its bar number, and NumberBars fills InheritFrom, so it must have run
// before. If entry 5 is active and 7 is not, bar 7 takes its flag from entry 5.
void ApplyBarPercussionState(std::int32_t column, std::int32_t slot, std::int32_t row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::int32_t n = RoundHalfEven(ScoreGrid.Get(column, slot, row).PlayLength);
  if (!SettingsSetTable::Valid(n) || SettingsSet[n].SetActive != 0) return;
  const std::int32_t from = SettingsSet[n].InheritFrom;
  const std::int32_t voice = row % VoicesPerSystem();
  if (SettingsSetTable::Valid(from) && voice >= 0 && voice < SettingsSetEntry::kVoices)
    Settings[si::VoiceIsDrum + voice] = static_cast<float>(SettingsSet[from].SetIsDrum[static_cast<std::size_t>(voice)]);
}

// Grows the table on demand; a later At on the same page row may move that row's storage and
// invalidate the returned reference.
std::int32_t& BarLineTable::At(std::int32_t pageRow, std::int32_t column) {
  const auto r = static_cast<std::size_t>(std::max(0, pageRow));
  const auto c = static_cast<std::size_t>(std::max(0, column));
  if (cells_.size() <= r) cells_.resize(r + 1);
  if (cells_[r].size() <= c) cells_[r].resize(c + 1, 0);
  return cells_[r][c];
}

std::int32_t BarLineTable::Get(std::int32_t pageRow, std::int32_t column) const {
  if (pageRow < 0 || column < 0 || static_cast<std::size_t>(pageRow) >= cells_.size()) return 0;
  const auto& line = cells_[static_cast<std::size_t>(pageRow)];
  return static_cast<std::size_t>(column) < line.size() ? line[static_cast<std::size_t>(column)] : 0;
}

// Tops left from an earlier redraw could otherwise stop CloseBarSpan's upward search too soon.
void ClearRepeatTables() {
  BarLineTops.Clear();
  BarLineBottoms.Clear();
}

std::int32_t RowOverrideValue(std::int32_t displayIndex) {
  const std::int32_t row = GridRowOfDisplayRow(displayIndex);
  // Nothing stands above the first row of the score.
  if (row < 0) return 0;
  if (VoiceGroupTypesOnly != 1 && RowTable::Valid(row) && RowInfo[row].UseGroupStyle != 0)
    return RowInfo[row].GroupStyle;
  const std::int32_t voice = row % VoicesPerSystem();
  return Settings.Int(si::VoiceRowDefault + std::min(voice, 16));
}

// Compares types directly and leaves the run counters alone, so asking does not disturb a scan in
// progress. The guard must exist before the first RowOverrideValue call.
bool RowClosesBarGroup(std::int32_t displayIndex, bool joined) {
  std::optional<VoiceDefaultsForcedOff> forced;
  if (!joined) forced.emplace();
  const std::int32_t row = GridRowOfDisplayRow(displayIndex);
  const std::int32_t tCur = RowOverrideValue(displayIndex);
  return ClosesGroup(tCur == 0, tCur, RowOverrideValue(displayIndex + 1),
                     SystemOf(GridRowOfDisplayRow(displayIndex + 1)) - SystemOf(row));
}

// Here joined only picks the scan state; the voice defaults are read as they stand, so a caller
// wanting them off must hold the guard itself.
std::optional<BarSpan> OpenBarSpan(std::int32_t row, std::int32_t displayIndex, std::int32_t column, bool joined) {
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const std::int32_t pageRows = std::max(1, VisibleRowCount());
  BarSpan span;
  // The remainder keeps its sign: a row 2 above the first shown one gives -2 and is turned away
  // before it can touch the run counters.
  span.p = (displayIndex - first) % pageRows;
  if (span.p < 0 || column < 0) return std::nullopt;
  span.tPrev = RowOverrideValue(displayIndex - 1);
  span.tCur = RowOverrideValue(displayIndex);
  span.tNext = RowOverrideValue(displayIndex + 1);
  span.dNext = SystemOf(GridRowOfDisplayRow(displayIndex + 1)) - SystemOf(row);
  span.dPrev = SystemOf(row) - SystemOf(GridRowOfDisplayRow(displayIndex - 1));
  span.barNumberRow = CarriesBarNumbers(displayIndex);
  BarGroupState& state = joined ? JoinedBarGroupState : SeparateBarGroupState;
  CountRun(state, row, span.dPrev, span.tCur);
  const auto& runs = state.runs;
  const std::int32_t perPage = std::max(1, Settings.Int(si::RowsPerPage));
  // The page's top row stores a top even in mid-group, since the search in CloseBarSpan ends at
  // page row 0.
  if (span.dPrev > 0 || runs[0] != 0 || runs[1] == 1 || runs[2] == 1 || runs[3] == 1 || span.p == 0) {
    BarLineTops.At(span.p, column) = BarLineNaturalTops.At(span.p, column) = SlotToY(19, displayIndex);
    // A group begun on the previous page comes in from above the row.
    if (runs[0] == 0 && span.tCur == span.tPrev && span.dPrev == 0 && span.p == 0) {
      BarLineTops.At(span.p, column) = PrintMode == 1 && row % perPage == 0
                                           ? SlotToY(23, displayIndex) - 540
                                           : RoundHalfEven(SlotToY(14, displayIndex) - RowSpacing * 0.5);
      BarLineNaturalTops.At(span.p, column) = SlotToY(14, displayIndex);
    }
  }
  const bool closes = ClosesGroup(runs[0] != 0, span.tCur, span.tNext, span.dNext);
  span.endsGroup = closes || span.p == pageRows - 1;
  span.goesOnBelow = !closes && span.p == pageRows - 1;
  // Still 0 on a row that did not start the group; CloseBarSpan fills it in.
  span.top = BarLineTops.Get(span.p, column);
  return span;
}

void CloseBarSpan(BarSpan& span, std::int32_t row, std::int32_t displayIndex, std::int32_t column) {
  span.s = 0;
  // The nearest stored top above is the group's own: with a group on page rows 2 to 4, rows 4 and
  // 3 hold 0 and the search stops at s = 2.
  for (std::int32_t k = span.p; k >= 0; --k)
    if (BarLineTops.Get(k, column) != 0) {
      span.s = k;
      break;
    }
  const std::int32_t perPage = std::max(1, Settings.Int(si::RowsPerPage));
  // A reference into the table, so both assignments below store the bottom there as well.
  std::int32_t& bottom = BarLineBottoms.At(span.p, column);
  bottom = SlotToY(27, displayIndex);
  if (span.goesOnBelow)
    bottom = PrintMode == 1 && row % perPage == perPage - 1
                 ? RoundHalfEven(SlotToY(23, displayIndex) + 240 + RowSpacing * 0.2)
                 : RoundHalfEven(SlotToY(27, displayIndex) + RowSpacing * 0.5);
  span.top = BarLineTops.Get(span.s, column);
  span.bottom = bottom;
}

}  // namespace lor
