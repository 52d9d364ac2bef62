// Re-laying the page after its geometry changed: row heights from the row
// spacing and the widgets that follow the rows.
#pragma once

#include <cstdint>
#include <functional>

namespace lor {

// Every shown row's height = its extra height + RowSpacing (`SetRowHeights`).
void ApplyDefaultLineHeights();

// Sets the row offsets of the page furniture and moves the main window's
// row widgets (lyric boxes, play cursor lines) through RelayoutWidgets.
void Relayout();
extern std::function<void()> RelayoutWidgets;

// Steps of a change of paper: re-laying the rows from the old column
// count, and the main window's horizontal scroll bar.
extern std::function<void(std::int32_t oldColumnCount)> ConvertScoreWidth;
extern std::function<void(std::int16_t max)> SetHorizontalScrollMax;

}  // namespace lor
