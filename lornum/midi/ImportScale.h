// MIDI import, numbered notation: the scale of the imported key
// (`ScaleTable`, `BuildScaleTable`), the key guess (`GuessKeyFromNotes`) and
// how a key is written as a degree with a sign and an octave mark
// (`SpellImportedTone`, `DegreeBitForKey`, `OffScaleMark`,
// `OctaveMarkForKey`).
#pragma once

#include <array>
#include <cstdint>

#include "marks/PitchSpelling.h"

namespace lor::lornum {

// DegreeBit of every MIDI key in the scale of the import's key (1 do .. 64
// si), 128 for a key that is no degree.
inline std::array<std::uint8_t, 128> ScaleTable{};

// Fills ScaleTable for a KeyIndex (0 B flat, 1 B, 2 C, ... 11 A).
void BuildScaleTable(int keyIndex);

// 2 when the key (not 0) is no degree of the scale, else 0.
int OffScaleMark(int key);

// The key of the first kept track's notes: the KeyIndex whose scale leaves
// out the fewest of them (counting every node's key, rests' too); on a tie
// C when the file's key signature named C, else the highest. 0 when no
// track is kept.
int GuessKeyFromNotes();

// How the import's key (minor when the file named a minor key) spells a
// key in numbered notation, led by the notes around it.
NumberedSpelling SpellImportedTone(int key, SpellingLean lean);

// The degree the key is written as: its own, or for a key that is no
// degree the degree above it, which the note lowers with a flat.
std::uint8_t DegreeBitForKey(int key);

// The octave mark of a key in the import's key: 60, 59, 58 for one, two,
// three octaves up, 61, 62, 63 down, 0 in the octave of the do at 60 +
// KeyIndex - 2 and beyond three octaves.
std::int16_t OctaveMarkForKey(int key, int keyIndex);

// How a digit shows the octave of a key: its octave mark, and for a key
// beyond the marks' three octaves, where the dots end, the mark of the
// octave nearer and the octave mark that plays the digit an octave away
// (kCodeOctaveUpMark, "8vb", for a key below them; kCodeOctaveDownMark,
// "8va", above); 0 for none. The piano's keys all fall within one octave
// of the dots in every key.
struct NumberedOctave {
  std::int16_t mark = 0;
  std::int16_t away = 0;
};
NumberedOctave NumberedOctaveOfKey(int key, int keyIndex);

}  // namespace lor::lornum
