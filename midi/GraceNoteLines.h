// MIDI import: the grace notes of a track parted into lines. A grace note
// is no note of a line of its own: it goes with the note it leads to, into
// that note's line, where the grace step takes it out; parted from it, it
// would stand as a short note of another line, struck with its note.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"
#include "midi/SoundingNotes.h"
#include "midi/TrackLinePlan.h"

namespace lor {

// The plan of PlanTrackLines for a track's notes (ending at `ends`; the
// track ends at `trackEnd`, grace notes found on `timing`'s values), its
// lines planned without the grace notes,
// the note they lead to and the tones of its chord taking their place
// from the first grace note's start; each grace note then goes to the
// line of its note.
TrackLinePlan PlanTrackLinesAroundGraceNotes(const std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends,
                                             std::int64_t together, int voices, bool rowsHoldOneRhythm,
                                             std::int64_t trackEnd, const ImportTiming& timing);

}  // namespace lor
