// Ties whose tail is gone. A tie head whose pair has no tail item in the
// score (its tail note was erased, or deleted with its bar, or its second
// click never came) draws nothing; in sound it binds the next note of its
// melody line only where that note has its pitch, and never holds on to a
// later note of its pitch past notes of other pitches. And ties from one
// system into the next whose staff takes another clef: the note tied stands
// on another slot there. Both the performance compiler and the MIDI-file
// export ask here.
#pragma once

#include <string>
#include <utility>

#include "core/ScoreCell.h"

#include "playback/MelodyLines.h"
#include "playback/SlotArray.h"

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

// A staff note tied from a row under another clef: where it reads as
// another letter or octave than the head (the clef of one system changed
// under the notes), the tie ends unbound and the note sounds as its own row
// reads it; where it reads as the head's note, it is the note tied. Asked
// once both notes' keys are worked out.
bool StaffTieMeetsAnotherClef(const ScoreCell& head, int headSlot, int headRow, const ScoreCell& note, int slot,
                              int row);
// Either of the two above: the note after a tie head is not the note tied.
bool TieMeetsAnotherNote(const ScoreCell& head, int headSlot, int headRow, const ScoreCell& note, int slot, int row);

// The staff note at (column, slot, row) goes on with the tie that the note
// at (fromColumn, fromSlot, fromRow), on a row under another clef, opens
// or passes on (a chain's last link): it holds the tail of that note's tie
// head and reads as its note, both keys worked out.
bool TailOverClefChange(int fromColumn, int fromSlot, int fromRow, int column, int slot, int row);

// Before a staff note's arc marks are read: a tie running in another slot
// whose tail the note is over a change of clef (TailOverClefChange) goes
// on in the note's slot, so that the note is held as part of it; a tie
// running in the note's slot takes the slot it leaves, where its own tail,
// on another letter under the new clef, finds it. `Work` is the
// performance compiler's or the export's state: per slot a tie state (2
// while a tie runs) and a record of the tie's head.
template <typename Work>
void CarryTieOverClefChange(Work& w, int column, int slot, int row) {
  if (!IsCompilerSlot(slot)) return;
  for (int s = kCompilerSlotLo; s <= kCompilerSlotHi; ++s) {
    if (s == slot || w.TieState[s] != 2) continue;
    // The note the tie reached last: its head, or the last note it holds.
    const auto& running = w.TieRecord(s);
    const bool links = !running.Tied.empty();
    const int fromColumn = links ? running.Tied.back().Column : running.HeadColumn;
    const int fromSlot = links ? running.Tied.back().Slot : running.HeadSlot;
    const int fromRow = links ? running.Tied.back().Row : running.HeadRow;
    if (!TailOverClefChange(fromColumn, fromSlot, fromRow, column, slot, row)) continue;
    std::swap(w.TieRecord(slot), w.TieRecord(s));
    std::swap(w.TieState[slot], w.TieState[s]);
    return;
  }
}

}  // namespace lor
