// Drawing of bar cells: bar lines joined across the staves of a group,
// repeat signs with their dots, FINE / D.S. / D.C., the segno, bar numbers,
// and (bar code 252) the line, bracket or brace at the start of a system.
#pragma once

#include <array>
#include <cstdint>

namespace lor::lornum {

// 1 while the page furniture draws the system lines: the rows' own group
// types are ignored.
inline std::int32_t VoiceGroupTypesOnly = 0;

// Tables indexed (page row 0..36, table column 0..300), twips; 0 = unset.
inline constexpr int kBarTableRows = 37;
inline constexpr int kBarTableColumns = 301;
using BarLineTable = std::array<std::array<std::int32_t, kBarTableColumns>, kBarTableRows>;
inline BarLineTable BarLineTops{};
inline BarLineTable BarLineBottoms{};
inline BarLineTable BarLineNaturalTops{};

// The running group scan: the previous row (-1 for row 0) and one run
// counter per group type 0..3.
struct BarGroupState {
  std::int32_t rememberedRow = 0;
  std::array<std::int32_t, 4> runs{};
};
inline BarGroupState JoinedBarGroupState;
inline BarGroupState SeparateBarGroupState;

// Erases BarLineTops and BarLineBottoms; run at the start of every redraw.
void ClearRepeatTables();

// Staff-group type 0..3 of the row shown at a display index.
std::int32_t RowOverrideValue(std::int32_t displayIndex);
// The leftmost x (twips) that the system start of a shown row reaches: its
// bracket or brace, else its start line.
double SystemStartLeft(std::int32_t row, std::int32_t displayIndex);

// Draws one bar cell. mode 3: the system line of the page furniture; x and
// y are not read, and for the segno (247) they receive its centre.
// barMark: 1 the bar's duration is wrong, 2 an empty bar while printing.
void DrawBarCell(std::int32_t mode, std::int32_t column, std::int32_t slot, std::int32_t& x, std::int32_t tableColumn,
                 std::int32_t& y, std::int32_t row, std::int32_t displayIndex, std::int32_t barCode,
                 std::uint8_t barMark);

}  // namespace lor::lornum
