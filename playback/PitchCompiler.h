// Pitches of compiled notes and the accidental memories behind them.
#pragma once

namespace lor {

// Clears the key-signature memories (sharp, double sharp, flat, double flat).
void ResetKeyAccidentals();
// Clears the five bar memories of every slot.
void ResetMeasureAccidentals();
// Clears the five bar memories of one slot, before a newer accidental.
void ClearSlotAccidentals(int slot);

// Sets the memory of a sign at a slot: key memories at every octave of the
// slot in head columns, the bar memory of the slot in note columns.
// code: 8 sharp, 9 flat, 10 double flat, 12 natural, 13 double sharp.
void RememberAccidentalSign(int code, int slot, bool headColumn);
// A note's own AccidentalCode (1, 2, 3, -1, -2) as a bar memory.
void RememberNoteAccidental(int accidentalCode, int slot);

// A computed key stored into the one-byte MidiKey field: 0..127.
int ClampMidiKey(double key);

}  // namespace lor
