// MIDI import: the accidentals of the written notes, settled bar by bar.
// The placement marks every note that needs a flat (it is written as the
// step above, lowered) and, on staff rows, every note on a letter the key
// alters that sounds unaltered (a natural); an accidental holds to the end
// of its bar, so one already in force is not written again, and a note
// that must sound without it gets a natural, or on a staff the key's own
// sign back. What holds follows the performance compiler:
// on staff rows a slot's accidental acts on every later note of that slot
// in the bar, on numbered rows on later notes of the same degree and
// octave in that chord slot.
#pragma once

namespace lor {

void SettleImportedAccidentals();

}  // namespace lor
