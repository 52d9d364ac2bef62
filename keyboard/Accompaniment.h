// The drum accompaniment of the electronic keyboard window (its Timer1):
// one drum note a beat on channel 10 with the accent of the beat, the beat
// counter that also sets the velocity of played notes, and the late
// note-off of a mouse note.
#pragma once

namespace lor {

// The accent slot of beat b (1..4) in metre m (1..4): Settings 884 + 4m + b.
int AccentSlot(int metre, int beat);
// The accent, 0 for a beat or metre outside 1..4.
float AccentOf(int metre, int beat);
// The default accents of the four metres.
void SetDefaultAccents();

// Timer interval in ms: 60000 / tempo, the score's tempo while the window
// serves live entry or MIDI-keyboard entry, the keyboard tempo otherwise.
int AccompanimentIntervalMs();

// One timer tick.
void AccompanimentTick();

// Velocity of a played note (the current beat's accent) and of a 0x81
// note-off (the previous beat's), scaled by the volume. Until the first
// beat has been counted, and after a change of metre, a beat outside the
// metre counts as beat 1, so no note is played silently.
int PlayVelocity();
int ReleaseVelocity();

}  // namespace lor
