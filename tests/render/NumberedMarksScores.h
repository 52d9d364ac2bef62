// Numbered scores that show the marks around the digits: whole imported
// pieces (a four-voice fugue of sixteenths with chromatic notes, a piano
// piece of chords), and a built row of triplets over high notes, chords
// with octave dots between their digits and signs inside sixteenth groups.
#pragma once

namespace lor::test {

// tests/midi/fixtures/pieces/fugue.mid imported as numbered notation.
void ImportFuguePiece();
// tests/midi/fixtures/pieces/piano_bflat.mid imported as numbered notation.
void ImportPianoPiece();
// Triplets of sixteenths an octave, two and three octaves up; chords whose
// inner notes carry octave dots either way; signed sixteenths; a second
// row of four-digit chords under sixteenths with low dots.
void BuildTripletsAndChords();

}  // namespace lor::test
