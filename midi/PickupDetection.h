// The start beats of a MIDI import left at "缺省" in the options window
// ("选择MIDI特性"): a file whose music begins with a pickup and no rest
// before it would get every bar line early by the pickup's length.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor {

// The empty time before the music (a whole number of the metre's note
// values, `unitTicks` long, `unitsPerBar` a bar, or of eighths under a
// marked metre) that puts a pickup before the first bar line; 0 when the
// first beat holds its own or there are too few notes to tell. The notes
// that start on a beat are weighed by how long they last until their
// track's next note starts.
// A metre the file marks at its first note (`metreMarkedAt`, the tick of
// its time signature) stands unless the music plainly starts off the beat:
// a place of the bar, an eighth or a note value apart, on which the notes
// weigh more than on the first (of such places the one whose bar lines cut
// the fewest notes, then the heaviest; one between the note values only
// where it cuts clearly fewer than the best on them), up to which the
// music is a phrase that ends there, no note sounding on over it,
// every part that plays in it leading to a note there at least as long as
// its own before (the longest at least as long as the whole phrase, where
// that is shorter than half the bar), and after which no part ends on a
// note of the file's downbeat that the bars so begun would cut. A pickup
// of half the bar or more needs the piece's last note to start on a bar
// line of the bars it begins, and more keys struck on the first than on
// any time before, or a part playing more than one note before it, a note
// struck on it longer than every note before (as long, in bars longer than
// three whole notes) and the notes weighing
// clearly more on its place than on the file's first beat. Music that
// starts on the file's first beat and leans on later ones (a hemiola,
// notes tied over the bar lines, a sarabande's second beat) keeps the
// file's bars. Where the file changes its metre later (`metreChangeAt`),
// the bars lead to that change on a bar line: the file's bars where they
// do, else the bars found that do, where the music shows such bars.
// Else each track votes with its notes for a later beat that clearly
// outweighs the first, or for the first when it clearly outweighs every
// other, and an even track does not vote; when a beat other than the bar's
// first wins more votes than the first, and bar lines there cut fewer
// notes (or as few, while a part enters on that beat after the others
// began), that beat is where the file's bars begin.
std::int64_t PickupCompletionTicks(std::vector<ImportTrack>& tracks, std::int32_t unitsPerBar, std::int64_t unitTicks,
                                   std::int64_t ticksPerQuarter, std::optional<std::int64_t> metreMarkedAt,
                                   std::optional<std::int64_t> metreChangeAt);

}  // namespace lor
