// MIDI import: where the lines of one track are written. On staves a
// track takes a staff, or two split by pitch where its notes lie far
// beyond either staff as a piano's do, one for each hand; each staff
// carries at most two lines, its upper and its lower melody ("上旋律" and
// "下旋律"), and where a hand plays more at once a note ties over, held on
// in a chord with one of them (midi/LineAssignment.h). On numbered rows,
// where a row holds one rhythm and a chord lasts as its lowest digit,
// each line takes a row of its own, at most two a hand but where two
// would cut a note or lengthen it, and a hand whose second line would hold
// almost only rests plays in one; a line that still holds almost only
// rests is written in the track's others where its notes fit
// (midi/RestingLines.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/LineAssignment.h"
#include "midi/SoundingNotes.h"

namespace lor {

struct TrackLinePlan {
  struct Line {
    int Voice = 0;            // the voice of the track it is written in, 0 the first
    std::uint8_t Melody = 0;  // on a staff of two lines its voice mode (2 upper, 1 lower), else 0
    int Staff = 0;            // the hand's staff of a track on two: 0 the upper, 1 the lower
  };
  // Per note (in the order of their starts), its line; the lines voice
  // by voice, the upper melody of a staff before its lower one.
  std::vector<std::size_t> LineOf;
  std::vector<Line> Lines;
  // Whether some line holds notes over each other, tied over, and the
  // notes that go on, tied, in another line (notes and lines counted as in
  // LineOf).
  bool TiedOver = false;
  std::vector<LineMove> Moves;
};

// The hand of each note of a track (`notes` ending at `ends`) whose notes
// lie far beyond either staff, as a piano's do: 0 the upper, 1 the lower;
// empty for a track that keeps to one staff. Each stream of the track's
// notes goes to the hand of its register; on staves, where the notes
// struck together would then leave a hand beyond its reach or part a chord
// at a narrow gap, they go to the hands that play them
// (midi/PianoHands.h).
std::vector<int> HandOfEachNote(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                                std::int64_t together, bool rowsHoldOneRhythm);

// The plan of a track whose notes (`notes`, ending at `ends`) sound over
// each other; `voices` is how many voices the track may take. A note
// that must join a chord or be cut short for another to start, where its
// hand cannot tie over, has its end moved in `ends`.
TrackLinePlan PlanTrackLines(const std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends,
                             std::int64_t together, int voices, bool rowsHoldOneRhythm);

}  // namespace lor
