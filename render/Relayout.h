// Re-laying the page after its geometry changed: row heights from the row
// spacing, the widgets that follow the rows, and the change of paper width.
#pragma once

#include <cstdint>
#include <functional>

namespace lor {

// Every shown row's height = its extra height + RowSpacing.
void ApplyDefaultLineHeights();

// Sets the row offsets of the page furniture and moves the main window's
// row widgets (lyric boxes, play cursor lines) through RelayoutWidgets.
void Relayout();
extern std::function<void()> RelayoutWidgets;

// Carries the score over to the column count of the newly chosen paper.
// ConvertScoreWidth re-lays the rows from the old column count (the layout
// window's width conversion); SetHorizontalScrollMax sets the main
// window's horizontal scroll bar; PictureWidth is Pic0's width in twips.
void RelayoutForPaper();
extern std::function<void(std::int32_t oldColumnCount)> ConvertScoreWidth;
extern std::function<void(std::int16_t max)> SetHorizontalScrollMax;

}  // namespace lor
