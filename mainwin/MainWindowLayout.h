#pragma once
// Keeps the controls of the main window in place around the score picture:
// scroll bar and bottom bar at the edges, the twelve palettes in three
// columns at the right, the page margin, the lyric boxes and row buttons
// beside the rows shown, the play-cursor lines and the row offsets.
#include <cstdint>

namespace lor {

// Left margin of the page on a picture `scaleWidth` twips wide.
std::int32_t ScreenMarginFor(std::int32_t scaleWidth);
// Top of every palette in a window `outerHeight` twips high.
double PaletteTopFor(std::int32_t outerHeight);

// Where a row's lyric box stands on the score picture, in twips: `left` is
// where its first character starts, each character advances one `column`,
// in the text face at `fontPixels`.
struct LyricBoxPlace {
  double left = 0;
  double top = 0;
  double column = 0;
  double fontPixels = 0;
};
// Each program defines this: lornum/ui/LyricBoxPlacement.cpp, lorstaff/ui/LyricBoxPlacement.cpp.
LyricBoxPlace LyricBoxPlaceOfRow(int displayRow);

void LayoutMainWindow();
// Puts the lyric boxes and row-settings buttons beside the shown rows, and
// shows those of the modes that are on (ShowLineWidgetsBesideRows).
void PlaceLineWidgets();
// Shows the lyric boxes while lyric entry is on and the row-settings
// buttons while the row settings are, each only beside a row of the score
// the page shows: none below its last staff.
void ShowLineWidgetsBesideRows();
void ResetCursorLines();
void SetRowOffsets();

}  // namespace lor
