// The values one call of the placement routine hands from stage to stage:
// the frame, the two-click marks, the tool cases and the common ending.
#pragma once

#include "core/ScoreCell.h"

namespace lor::lornum {

struct PlaceContext {
  int column = 0;
  int slot = 0;
  int row = 0;
  int displayRow = 0;
  int stackedFromSlot = 0;
  bool stacked = false;
  bool redrawAtEnd = false;
  // The clicked cell as the tool cases found it, so that the common ending
  // stamps a glyph only where something was written.
  ScoreCell before;
  bool wrote = false;
};

// How a stage lets the routine go on.
enum class PlaceNext { Stop, On, Ending };

// Region modes of the frame (insert, delete, paste, copy, manual grouping).
PlaceNext PlaceRegionModes(PlaceContext& ctx);
// The mark eraser (tool 54).
void EraseMarksAt(const PlaceContext& ctx);
// Manual grouping clicks.
PlaceNext PlaceManualGroup(PlaceContext& ctx);
// A second click of a tuplet, tie, volta or numbered-row slur takes the
// first click's slot.
void SecondClickSlot(PlaceContext& ctx);
// Ties, slurs, tuplets, voltas and hairpins.
PlaceNext PlaceTwoClickMarks(PlaceContext& ctx);
// The dispatch on CurrentTool and the common ending.
void PlaceTool(PlaceContext& ctx);
void CommonEnding(PlaceContext& ctx);

// Corners in reading order: true when the stored start (column c1, row r1)
// comes at or after the click.
inline bool StartComesAfter(int c1, int r1, int column, int row) { return r1 > row || (r1 == row && c1 >= column); }

bool AnyTwoClickMode();
int EditScope(int index);

}  // namespace lor::lornum
