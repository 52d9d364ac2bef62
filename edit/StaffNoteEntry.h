// Staff note entry (PutStaffNote): one staff note or rest written at the
// clicked slot of a staff row, and the fixed rows of rests (SnapRestRow).
// Both programs write their staff voices through it.
#pragma once

namespace lor {

// Staff note kinds (NoteKind of a SymbolCode 5 cell).
inline constexpr int kNoteKindPlain = 0;
inline constexpr int kNoteKindNote = 1;
inline constexpr int kNoteKindRest = 2;

// The value code of a whole note; rests of this value hang from line 21.
inline constexpr int kValueWhole = 3;

// Where a symbol of the note kind and value lands when clicked at `slot`:
// rests keep to three fixed rows, anything else stays where it was clicked.
int SnapRestRow(int noteKind, int valueCode, int slot);

// Writes the armed staff note (CurrentNoteKind, CurrentValueCode,
// CurrentVoiceMode) at the slot, a rest at its snapped slot (the caller's
// variable follows); the voice's chord in the column takes the new value
// and dots, the bar is checked, the pitch of the slot under the row's clef
// and key (the drum map in a percussion voice) is auditioned and the page
// redrawn. The caller has opened the undo step, recorded the clicked cell,
// its neighbours and the column's occupancy cell, and counted the clicked
// cell in when it was empty.
// False, with nothing written, for a slot outside the music slots -3..44
// (slot 45 holds bar lines). A rest whose fixed row already holds a note is
// refused: true, nothing written. A note of one melody clicked on the other
// melody's note is placed as PlaceUnisonNote says (edit/StaffUnison.h):
// shared, written beside, or refused with a message.
bool PutStaffNote(int column, int& slot, int row);

// The audition of an entered note: cuts the sounding one short, keeps the
// note-off pending for the timer and, unless `sound` is false (a rest),
// sends the note-on of the key on the channel.
void AuditionKey(int channel, int key, bool sound);

}  // namespace lor
