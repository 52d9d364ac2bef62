// The note a chord of a numbered row is stacked on, which fixes how long
// the whole chord lasts and sounds, for the player and the MIDI-file export
// alike.
#pragma once

namespace lor {

// A numbered chord grows upwards from its note on the digit line: that
// note carries the dashes, underlines, dot and tie the page shows, whatever
// values the tones stacked on it were given.
inline constexpr int kChordBaseSlot = 23;

// True when the column of a numbered row holds a note (as `isNote` tells
// the codes) on the digit line: the column then lasts and sounds as that
// note, and when that note continues a tie (its compiled length is 0) the
// whole chord is held over from the tie's head and sounds nothing itself.
bool HasChordBase(int column, int row, bool (*isNote)(int code));

}  // namespace lor
