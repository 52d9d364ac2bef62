// MIDI import: the notes of a track as they sound, each note's start node
// paired with its end node (the next note-off of its channel and key), for
// the passes that look at notes as a whole rather than at the line of
// events: grace notes and notes held on under others.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"

namespace lor {

// One sounding note of a track: its start node and end node, and when, in
// ticks from the track's start (the head's ticks included); and where the
// two nodes stand among the track's events, 0 the first after the head.
struct SoundingNote {
  MidiEventNode* start = nullptr;
  MidiEventNode* end = nullptr;
  std::int64_t on = 0;
  std::int64_t off = 0;
  std::size_t startAt = 0;
  std::size_t endAt = 0;
};

// The notes of the track in the order of their starts, each with its end;
// notes never ended are left out. With `until`, only the notes that start
// by then and the first after them: the walk ends once they have ended.
std::vector<SoundingNote> SoundingNotesOf(MidiEventRing& track, std::int64_t until = INT64_MAX);

}  // namespace lor
