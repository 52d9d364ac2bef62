// A fermata holds the moment for every voice: where a held note ends, the
// other staves, and the other melody of its staff, wait with it. The
// note of each other line that sounds at that moment (or the rest there)
// is held as much longer as the longest fermata ending there holds its
// note, so no later note of theirs starts early and the staves go on
// together. The performance compiler and the MIDI-file export compiler
// tell every note they time; once every voice is compiled each lengthens
// the notes that wait, in its own measure.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace lor {

// A compile starts: the notes of the last one are forgotten.
void BeginFermataHolds();
// The walk of the row starts again (the measuring pass is over): what it
// told of the row so far is forgotten.
void ForgetRowHolds(int row);

// A note or rest of the row timed in one of its melody lines, from
// `onset` to `end` there (quarters from the start of its bar), held by a
// fermata or not; `unitsPerQuarter` is how much of the compiler's own
// measure of the note's length a quarter is. A note several lines share
// is told once for each.
void HoldNoteTimed(int column, int slot, int row, double onset, double end, bool fermata, double unitsPerQuarter);
// The timed note was lengthened by `factor` (a dot written after it).
void HoldNoteLengthened(int column, int slot, int row, double factor);
// The timed note continues the tie of the note at the head's place: it
// sounds through the head.
void HoldTieContinues(int column, int slot, int row, int headColumn, int headSlot, int headRow);
// A bar line at the column closes the row's bar.
void HoldBarClosed(int column, int row);

// Every voice is compiled and the bars' silences settled: each note that
// waits at a held moment takes its time longer, by the compiler's measure
// of it (in `tiedOwnLength` too when it is a note of a tie), and is held,
// by the tie's head for a continuation that takes no time of its own. The
// note sounds the same share of its longer time; where SoundLength is in
// the compiler's measure (`soundLengthInUnits`) it grows with it. A row
// none of whose notes sounds at a held moment waits in the silence of its
// bar.
void SettleFermataHolds(std::unordered_map<std::uint64_t, double>& tiedOwnLength, bool soundLengthInUnits);

}  // namespace lor
