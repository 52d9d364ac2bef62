// Where a bar line starts and ends when consecutive staves of a system
// form a staff group and share one bar line (the group spans of the bar
// cells, with ClearRepeatTables and RowOverrideValue). The page redraw
// visits rows top to bottom: the group's first row stores its top, the
// group's last row finds it and draws the line. Both programs draw their
// bar cells and system starts on these spans.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lor {

// 1 while the page furniture draws the system lines: the rows' own group
// types are ignored (FurniturePassActive, ForceDefaultGroupType).
inline std::int32_t VoiceGroupTypesOnly = 0;

// Twips by page row and bar column, 0 = unset; as large as the page needs.
class BarLineTable {
 public:
  std::int32_t& At(std::int32_t pageRow, std::int32_t column);
  std::int32_t Get(std::int32_t pageRow, std::int32_t column) const;
  void Clear() { cells_.clear(); }

 private:
  std::vector<std::vector<std::int32_t>> cells_;
};
inline BarLineTable BarLineTops;
inline BarLineTable BarLineBottoms;
// The tops before a group continued from the previous page was raised;
// never cleared.
inline BarLineTable BarLineNaturalTops;

// The running group scan: the previous row (-1 for row 0) and one run
// counter per group type 0..3.
struct BarGroupState {
  std::int32_t rememberedRow = 0;
  std::array<std::int32_t, 4> runs{};
};
// System starts, and every bar while bar lines are joined through the
// whole system; and the bars drawn staff group by staff group.
inline BarGroupState JoinedBarGroupState;
inline BarGroupState SeparateBarGroupState;

// The joined scan's remembered row is also the player's page-following
// count (SavedBarDrawRow, PageFollowCounter): a page turn while the page
// holds one system and one row more lowers it by one, and leaving the
// row-property mode sets it to -1.
inline std::int32_t& SavedBarDrawRow() { return JoinedBarGroupState.rememberedRow; }

// While a bar is drawn staff group by staff group (bar lines not joined
// through the system): the voices' default group types are 0, so only rows
// with a type of their own are grouped; put back on every way out.
class VoiceDefaultsForcedOff {
 public:
  VoiceDefaultsForcedOff();
  ~VoiceDefaultsForcedOff();
  VoiceDefaultsForcedOff(const VoiceDefaultsForcedOff&) = delete;
  VoiceDefaultsForcedOff& operator=(const VoiceDefaultsForcedOff&) = delete;

 private:
  std::array<float, 17> saved_{};
};

// While the system lines are drawn every row counts as one of a joined
// group: the rows' own group types and the voices' defaults are set aside
// and come back on every way out.
class SystemLineGrouping {
 public:
  SystemLineGrouping();
  ~SystemLineGrouping();
  SystemLineGrouping(const SystemLineGrouping&) = delete;
  SystemLineGrouping& operator=(const SystemLineGrouping&) = delete;

 private:
  std::array<float, 17> defaults_{};
  std::int32_t typesOnly_;
};

// At a bar whose per-bar settings entry carries no values of its own, the
// row's voice takes the percussion flag of the entry in force there.
void ApplyBarPercussionState(std::int32_t column, std::int32_t slot, std::int32_t row);

// Erases BarLineTops and BarLineBottoms; run at the start of every redraw.
void ClearRepeatTables();

// Staff-group type 0..3 of the row shown at a display index.
std::int32_t RowOverrideValue(std::int32_t displayIndex);

// One bar cell's place in its staff group.
struct BarSpan {
  std::int32_t p = 0;  // page row of the cell's row
  std::int32_t s = 0;  // page row where the group starts (set by CloseBarSpan)
  std::int32_t tPrev = 0, tCur = 0, tNext = 0;  // group types above, here, below
  std::int32_t dPrev = 0, dNext = 0;            // systems from the row above, to the row below
  bool barNumberRow = false;                    // first shown row of its system
  bool endsGroup = false;                       // the group's line is drawn at this row
  bool goesOnBelow = false;                     // the group runs on past the page
  std::int32_t top = 0, bottom = 0;             // the line, once CloseBarSpan has run
};

// Whether the row shown at the display index is the last of its staff
// group, wherever the page ends: the group's bar lines end on it, and
// what stands under them (a jump word) stands under it. joined as for
// OpenBarSpan.
bool RowClosesBarGroup(std::int32_t displayIndex, bool joined);

// Counts the row into its group and stores the group's top when the row
// starts it. joined: bar lines run through the whole system (system starts
// always). Nothing outside the page.
std::optional<BarSpan> OpenBarSpan(std::int32_t row, std::int32_t displayIndex, std::int32_t column, bool joined);
// At the group's last row: the line's top (from the group's first row) and
// bottom.
void CloseBarSpan(BarSpan& span, std::int32_t row, std::int32_t displayIndex, std::int32_t column);

}  // namespace lor
