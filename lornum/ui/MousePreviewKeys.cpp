// Lornum's press on the score: the preview sounds the cell's own pitch, and
// a drag picks up the note below an octave mark.
#include <algorithm>

#include "core/ScoreGrid.h"
#include "mainwin/mouse/MousePreview.h"
#include "platform/Rounding.h"
#include "playback/CellPitch.h"
#include "render/Coordinates.h"

namespace lor {

std::optional<int> MousePreviewKey(int column, int slot, int row, int) {
  // A key outside the MIDI range would spill into the status byte.
  return std::clamp(RoundHalfEven(GetCellMidiPitch(column, slot, row, 0)), 0, 127);
}

int DragSourceSlot(int column, int slot, int row) {
  return IsOctaveMarkCode(ScoreGrid.Get(column, slot, row).SymbolCode) != 0 ? slot + 1 : slot;
}

}  // namespace lor
