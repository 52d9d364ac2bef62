// The zoom box's change (Combo1 of the main window): the page drawn afresh
// at another size, "25%" to "300%" in steps of 25. The grid, page, fonts
// and pens are scaled and the glyph atlas is rendered at that size, so the
// page is sharp at every zoom.
#pragma once

#include <cstdint>

namespace lor::lornum {

inline constexpr int kLeastZoomPercent = 25;
inline constexpr int kMostZoomPercent = 300;
inline constexpr int kZoomStepPercent = 25;

// Zoom := percent / 100, and everything the drawing reads follows it.
void ApplyZoom(int percent);
// The zoom in force, in percent.
int ZoomPercent();
// How many rows of the screen page a picture `heightTwips` high shows
// whole at the zoom in force (at least one).
std::int32_t RowsFittingHeight(double heightTwips);

}  // namespace lor::lornum
