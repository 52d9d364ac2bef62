// The content of a cell that travels when a symbol moves to another cell:
// every field except the four the performance compiler writes (MidiKey,
// PlayLength, SoundLength, Velocity), which belong to the place.
#pragma once

#include "core/ScoreCell.h"

namespace lor {

void CopyCellContent(const ScoreCell& from, ScoreCell& to);
// True when the cell holds no content (compiled fields aside).
bool CellContentEmpty(const ScoreCell& cell);

}  // namespace lor
