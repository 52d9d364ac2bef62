// How a key writes a pitch: on which letter, and raised or lowered from
// the letter's plain note. A note of the key's scale takes the key's own
// letter; a note outside it is the scale note below raised or the scale
// note above lowered. A pitch with a plain letter of its own is written
// on it (F natural in G major, not E sharp), except the raised sixth and
// seventh of a minor key (E sharp in F-sharp minor) and a note that goes
// up a semitone to the key's note of that letter (E sharp F sharp in
// G major, not F natural F sharp). A black key takes the way the notes
// around it lead it, a semitone up or down (C C-sharp D, D D-flat C);
// otherwise sharp keys write sharps, flat keys flats, and the
// raised fourth and fifth of a major key (the raised sixth and seventh of
// its relative minor) are raised in every key, so that A minor's leading
// note is G-sharp and D minor's C-sharp, also when they come from above.
// The raised fourth of a major key, the dominant's leading note, stays
// raised also on its way down (G-sharp G in D major, not A-flat G).
// A key known to be minor also raises its third and fourth (F-sharp and
// G-sharp in D minor) and lowers only its second (E-flat). No spelling needs two signs. The
// import, MIDI-keyboard entry and the keyboard's recording conversion all
// spell this way, on staves and in numbered notation; what sounds is the
// pitch either way.
#pragma once

#include <cstdint>
#include <vector>

namespace lor {

// Which way the notes around a note outside the key lead it: the note
// after it, a semitone above or below (Up, Down), or else the note before
// it, a semitone below or above (FromBelow, FromAbove). Where a note goes
// weighs more than where it came from: the raised sixth and seventh of a
// minor key stay raised when they are only approached from above.
// Raised and Lowered write the pitch on the lower or the upper of the two
// letters that can write it with one sign at most: a note outside the
// scale as the scale note below raised or the one above lowered (the
// spelling the pitch had earlier in its bar), a note of the scale as the
// music's key around it spells it (A-sharp, not B-flat, in a passage in
// B minor under one flat).
// StepUp and StepDown: the note after it is a note of the key a whole step
// above or below, so the pitch takes the letter next to that note's (D-flat
// E-flat, C-sharp B), not a diminished third from it.
enum class SpellingLean : std::uint8_t { None, Up, Down, FromBelow, FromAbove, Raised, Lowered, StepUp, StepDown };
inline constexpr int kSpellingLeans = 9;

// The lean of a pitch from the pitch before it and the pitch after it in
// its voice. 0 (or any key off the keyboard) stands for no note.
SpellingLean LeanOfNeighbours(int pitch, int before, int after);

// The same for a chord tone, from the keys of the chords before and after
// it: a neighbour chord tells only when it holds the semitone on one side
// of the pitch and not on the other.
SpellingLean LeanOfNeighbourChords(int pitch, const std::vector<int>& before, const std::vector<int>& after);

// The lean from the sides the chords before and after a pitch hold it on:
// +1 the semitone above and not the one below, -1 the other way round, 0
// neither or both.
SpellingLean LeanOfSides(int before, int after);

struct SpelledPitch {
  // Diatonic step: 7 x the MIDI octave of the letter's plain note (key 60
  // lies in octave 5) + the letter (0 C, 1 D ... 6 B).
  int step = 0;
  // Semitones the pitch lies above the letter's plain note: -1, 0 or +1.
  int alteration = 0;
};

// The letter and the sign a key of `keySharps` (flats negative) writes a
// pitch with; `minor` when the key is the minor one of that signature.
SpelledPitch SpellPitch(int keySharps, int pitch, SpellingLean lean, bool minor = false);

// The key's own alteration of a letter (0 C .. 6 B): +1, -1 or 0.
int KeyAlterationOfLetter(int keySharps, int letter);

// The MIDI key of a step's plain note.
int PlainPitchOfStep(int step);

// A pitch in numbered notation under the key of `keySharps`: the degree
// (0 do .. 6 si) of its letter, the sign against that degree (+1 sharp,
// -1 flat, 0 none), and the key of the degree's own note, which the octave
// marks count from.
struct NumberedSpelling {
  int degree = 0;
  int sign = 0;
  int degreePitch = 0;
};
NumberedSpelling SpellNumbered(int keySharps, int pitch, SpellingLean lean, bool minor = false);

}  // namespace lor
