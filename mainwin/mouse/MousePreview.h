// The sound of the cell under the pointer while the note tool slides over
// the score.
#pragma once

namespace lor {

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
