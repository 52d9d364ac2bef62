// MIDI import onto staves: the columns of a staff that carries both of its
// melodies, cell by cell as the placement writes them, and whether the
// player reads each note where it is written. The player takes an octave
// mark for the next note below it in the column, of whichever melody, and
// a tie running on a slot for every note of that slot until it ends. So a
// mark stands under the nearest note or mark above its note
// (OctaveMarkSlot), and a column reads right when every mark is followed
// by its own note, every cell a chord needs was free (the melodies are
// written one after the other, and a cell the one before took keeps it)
// and no note stands on the slot of the other melody's tie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ScoreCell.h"
#include "midi/StaffImportTones.h"

namespace lor {

// A chord as the placement writes it into its staff's column.
struct ColumnChord {
  int voice = 0;
  std::int64_t at = 0;  // its column's cell position
  std::size_t track = 0;
  // The held part of a tied chord, written as the chord before it in the
  // list.
  bool continues = false;
  std::vector<StaffTone> tones;  // where its notes are written, with their octave marks
};

// The chords of `chords` (each track's in its order, the tracks of a
// voice one after the other) that share a column of their voice with a
// chord of the other melody, column by column in the order of the
// voices' columns: in each, the chords a note of which the player would
// not play where it is written, those it would play in their place
// included.
std::vector<std::vector<std::size_t>> MisreadColumns(const std::vector<ColumnChord>& chords);

// The nearest slot above `slot` that `taken` says is taken, or a slot
// above the staff's top when none is: where an octave mark of the note at
// `slot` must stay below (OctaveMarkSlot).
template <typename Taken>
int NearestTakenAbove(int slot, Taken taken) {
  for (int s = slot - 1; s >= kSlotFirstMusic; --s)
    if (taken(s)) return s;
  return kSlotFirstMusic - 3;
}

}  // namespace lor
