// Lornum's press on the score: the preview sounds the cell's own pitch, and
// a drag picks up the note below an octave mark. The note tools follow the
// notation of the row under the pointer.
#include <algorithm>

#include "core/ScoreGrid.h"
#include "edit/RowNoteTools.h"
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

void PointerOverRow(int row) { FitNoteToolToRow(row); }

}  // namespace lor
