// Lornum's pitch passes of the performance compiler.
#pragma once

namespace lor::lornum {

// MidiKey of a numbered note: its degree pitch, corrected by the slot's
// accidental memories and the one-note octave transposition.
void ComputePitch(int voice, int column, int slot, int row);

// MidiKey of a staff note: the pitch of its staff slot under the row's
// clef and key, the octave marks, the percussion map of a drum voice and the
// slot's accidental memories.
void ApplyKeyPitch(int voice, int column, int slot, int row);

}  // namespace lor::lornum
