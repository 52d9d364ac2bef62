// The pitch passes of the performance compiler (`ComputePitch`,
// `ApplyKeyPitch`).
#pragma once

namespace lor {

// MidiKey of a numbered note: its degree pitch, corrected by the slot's
// accidental memories and the one-note octave transposition.
void ComputePitch(int voice, int column, int slot, int row);

// MidiKey of a staff note: the pitch of its staff slot under the row's
// clef and key, the percussion map of a drum voice, the one-note octave
// transposition and the slot's accidental memories.
void ApplyKeyPitch(int voice, int column, int slot, int row);

}  // namespace lor
