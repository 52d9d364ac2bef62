// Bar numbering, run by the page redraw before any bar is drawn.
#pragma once

#include <cstdint>

namespace lor::lornum {

// Numbers the bars of the score in reading order into the PlayLength of
// their bar cells (the last voice of each system carries the count) and
// records each bar's cell and the settings entry in force in SettingsSet.
void NumberBars();

}  // namespace lor::lornum
