// MIDI import: rows of digits that would hold almost only rests. On
// numbered rows every line of a track takes a row through the whole piece,
// so a line that plays now and then (a third voice for a few bars, a note
// held under two others once, the tones beyond a chord of digits) fills a
// row of rests on every system. Its notes go into the track's other lines
// where they fit, each at its time and with its length: into a line
// resting then, or as tones of a chord struck and let go with them; the
// line is then no longer written. A hand's lines that take turns (one
// holds a note while the other moves, then the other way round) are
// folded alike where the moving notes fit in the other hand's rests.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "midi/SoundingNotes.h"
#include "midi/TrackLinePlan.h"

namespace lor {

// Ticks during which some of the spans (start, end) sound.
std::int64_t SoundingTicks(std::vector<std::pair<std::int64_t, std::int64_t>> spans);

// Folds the lines of `plan` (rows of digits: a line a voice) into the
// others, the line sounding least first, never a hand's line sounding
// longest, wherever every one of its chords finds a place in them (a
// line of the same hand before one of the other): a line resting while
// it sounds, or a chord of other keys struck and let go with it, with
// room for its tones and within an octave of them; a line holding a note
// shorter than `together` ticks (a grace note, which leads to the note
// after it in its line) keeps its row. The lines left
// keep their order and take the voices one after another. `ends` are
// where the notes end; none changes.
void FoldLinesOfRests(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                      std::int64_t together, TrackLinePlan& plan);

}  // namespace lor
