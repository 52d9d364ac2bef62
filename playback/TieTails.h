// Ties whose tail is gone. A tie head whose pair has no tail item in the
// score (its tail note was erased, or deleted with its bar, or its second
// click never came) draws nothing; in sound it binds the next note of its
// melody line only where that note has its pitch, and never holds on to a
// later note of its pitch past notes of other pitches. Both the
// performance compiler and the MIDI-file export ask here.
#pragma once

#include <string>

#include "core/ScoreCell.h"

#include "playback/MelodyLines.h"

namespace lor {

// Reads the pair numbers of every tie tail of the score; a compile does so
// before its walk.
void ReadTieTails();

// Whether the tie head item in the cell text has its tail: an item without
// a pair number (an old score's) always has.
bool TieHeadHasItsTail(const std::string& text);

// A staff note of `lines` comes at (column, row) while the tie whose head
// stands at (headColumn, headSlot, headRow) runs: true when the tie ends
// there unbound, its head having no tail, being of those lines and no
// staff note standing in its slot at the column.
bool TailLessTieEndsAt(int headColumn, int headSlot, int headRow, int column, int row, MelodyLineSet lines);

// A numbered note of another degree after a numbered tie head: the note it
// was tied to was taken away, so the tie ends unbound and the note sounds
// itself. Degrees, not keys, tell it: an octave line or an accidental may
// start on a tied note, whose sound is still its head's. Staff notes are
// not told apart so: one tied over a bar line keeps its head's accidental
// unwritten, and a staff tie that lost its tail ends by TailLessTieEndsAt.
bool NumberedTieMeetsAnotherDegree(const ScoreCell& head, const ScoreCell& note);

}  // namespace lor
