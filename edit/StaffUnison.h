// A staff note entered on the cell of a note of the staff's other melody
// (a unison of "上旋律" and "下旋律"): one cell holds one note, so the entry
// decides here where the new note goes, and neither melody loses its note.
#pragma once

namespace lor {

struct UnisonEntry {
  enum class Kind {
    Plain,    // no note of the other melody in the cell: written there as always
    Shared,   // the same value: the cell's note becomes the note of both melodies
    Beside,   // another value: the new note goes to `column`, the other stays
    Refused,  // another value and no column for it: nothing is written
  };
  Kind kind = Kind::Plain;
  int column = 0;
  int keptMode = 0;  // the voice mode the cell's note keeps (Shared: 5)
};

// Where a note (not a rest) of voice mode `mode`, of `noteKind` and
// `valueCode` without dots, clicked at the cell goes. Only the two melodies
// and the note both share (voice modes 1, 2 and 5) meet here; a note of
// the same voice mode is rewritten as before. Where the values differ the
// new note goes beside, to the next column or else the one before, in the
// same bar, where its melody has no note and the cell is empty: its
// melody is timed from the bar's start note after note, so it sounds with
// the other melody's note. A new note shared by both melodies, or one whose
// melody already holds a chord in the clicked column, cannot go beside.
// A note both melodies shared, met by a note of one of them of another
// value, stays the other melody's.
UnisonEntry PlaceUnisonNote(int column, int slot, int row, int mode, int noteKind, int valueCode);

}  // namespace lor
