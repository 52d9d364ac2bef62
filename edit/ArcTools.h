// The three two-click arc tools (slur, tie, tuplet) both programs place
// with PlaceArcStart/PlaceArcEnd: their modes, tags and toolbar buttons,
// and the steps the two placements share.
#pragma once

#include <cstdint>
#include <string>

#include "marks/ArcTag.h"

namespace lor {

struct ArcTool {
  int modeIndex;     // Settings index of the tool's mode: 2 armed, 1 head placed
  const char* head;  // tag of the head item
  const char* tail;  // tag of the tail item
  int toolKey;       // its toolbar button
};

extern const ArcTool kSlurTool;
extern const ArcTool kTieTool;
extern const ArcTool kTupletTool;

// The tool whose mode holds the value; the tuplet before the tie before the
// slur, should several.
const ArcTool* ArcToolInMode(float value);

// Every arc tool in mode `from` goes to mode `to`.
void MoveArcModes(float from, float to);

// The end of a placed arc: warns of a slur on one pitch, leaves the tool
// armed for the next arc or gives the previous tool back, marks the score
// changed and redraws. Returns -2, the placement's "done".
std::int16_t FinishArcPlacement(const ArcTool& tool, bool slurOnOnePitch);

// The last arc item of a cell's text (tails come after heads, so a cell
// holding both gives its tail) and its shape; nullptr when there is none.
const char* LastArcTag(const std::string& text, ArcShape& item);

}  // namespace lor
