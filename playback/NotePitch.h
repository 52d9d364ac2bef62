// The pitch passes of the performance compiler (`ComputePitch`,
// `ApplyKeyPitch`).
#pragma once

#include "playback/AccidentalMemory.h"

namespace lor {

// A staff note's slot as its row sounds it before any accidental: the
// unaltered pitch of the slot under the row's clef (octave base included)
// and the alteration the row's key signature gives the slot. A drum
// voice's slot sounds its percussion key, which neither the key signature
// nor the octave marks move.
struct StaffSlotSound {
  int natural = 0;
  int keyAlteration = 0;
  bool drum = false;
};
StaffSlotSound StaffSlotSoundOf(int slot, int row);
// The MIDI key of a staff note from its slot's sound, the octave-mark
// shift, the one-note octave transposition and the accidentals in force;
// not yet held to 0..127.
int StaffNoteKey(const StaffSlotSound& sound, int octaveShift, const AccidentalMemory& accidentals, int slot);

// MidiKey of a numbered note: its degree pitch, corrected by the slot's
// accidental memories and the one-note octave transposition.
void ComputePitch(int voice, int column, int slot, int row);

// MidiKey of a staff note: the pitch of its staff slot under the row's
// clef and key, the percussion map of a drum voice, the one-note octave
// transposition and the slot's accidental memories.
void ApplyKeyPitch(int voice, int column, int slot, int row);

}  // namespace lor
