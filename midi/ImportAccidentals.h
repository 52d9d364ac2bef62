// MIDI import: the accidentals of the written notes, settled bar by bar.
// The placement marks every note whose letter or degree the key spells
// with a sign (a sharp, a flat, or on staff rows a natural where the key
// alters the letter); an accidental holds to the end
// of its bar, so one already in force is not written again, and a note
// that must sound without it gets a natural, or on a staff the key's own
// sign back. What holds follows the performance compiler:
// on staff rows a slot's accidental acts on every later note of that slot
// in the bar, on numbered rows on later notes of the same degree and
// octave in that chord slot; numbered rows also show a sign that a player,
// who holds it for the note in every chord slot, would read wrong
// without (midi/NumberedSigns.h).
#pragma once

namespace lor {

// Settles every voice's rows not settled yet, and forgets the voices'
// walks.
void SettleImportedAccidentals();
// Settles the voice's rows from the first not settled yet up to the row
// before `row` of that voice: the placement calls it as a track leaves a
// row, whose notes are final then and whose cells were just written. Each
// row's head cell is written first, as the key's final application writes
// it, since what a slot plays without a sign depends on it.
void SettleImportedRowsBefore(int voice, int row);
// Forgets the voices' walks: a new import begins.
void ForgetImportedAccidentalWalks();

}  // namespace lor
