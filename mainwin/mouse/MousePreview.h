// The sound of the cell under the pointer while the note tool slides over
// the score.
#pragma once

#include <optional>

namespace lor {

// Each program defines these: lornum/ui/MousePreviewKeys.cpp, lorstaff/ui/MousePreviewKeys.cpp.
// The MIDI key (0..127) a press on cell (column, slot, row) of `voice`
// previews; nothing when there is no note to sound.
std::optional<int> MousePreviewKey(int column, int slot, int row, int voice);
// The slot of the symbol a press in drag mode picks up at (column, slot,
// row): a mark that belongs to a note gives the note's slot.
int DragSourceSlot(int column, int slot, int row);
// The pointer moved over `row` with no button held: the note tools may
// follow the row's notation.
void PointerOverRow(int row);

// Prepares (and while SlidePreviewActive is 1 sounds) the note of cell
// (column, slot, row). Percussion voices sound on channel 9, stopping the
// previous percussion preview first; other voices keep their note-off in
// MousePreviewNoteOff.
void PreviewCellUnderPointer(int column, int slot, int row);

// Sends the note-off of the last preview note, if there was one.
void SendMousePreviewNoteOff();

// Whether a region or two-click mode keeps the press from previewing.
bool PreviewBlockedByMode();

}  // namespace lor
