// The accidental and the dots of a staff note, which the page redraw draws
// for each note cell after its chord: the accidental clear of the chord's
// heads on the left, the dots clear of them (and of a flag) on the right.
#pragma once

#include <cstdint>

namespace lor {

// The glyph of an AccidentalCode: 1 sharp, 2 double sharp, 3 natural,
// -1 flat, -2 double flat; 0 for none.
std::int32_t AccidentalGlyph(int accidentalCode);

void DrawStaffNoteMarks(int displayRow, int column, int slot, int row);

// The sides of the chord of a voice mode on which a head stands beside
// the stem, which widen the chord there.
struct ChordSides {
  bool left = false, right = false;
};
ChordSides ShiftedSides(int column, int row, int voiceMode);

// The x of the middle of an accidental glyph before the chord's heads, a
// half slot clear of them (twips).
double AccidentalCentreX(int column, int row, int voiceMode, std::int32_t glyph);

// How far right of its column's x the ink of the note's heads, and of its
// dots where it has some, reaches (twips).
double DotsReach(int column, int slot, int row);

}  // namespace lor
