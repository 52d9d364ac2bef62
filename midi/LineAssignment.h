// MIDI import: the lines of a track's notes. A line plays one chord after
// another, each chord's notes starting and ending together, so notes that
// sound together without starting and ending together go to different
// lines; a line keeps its register, as a part does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/SoundingNotes.h"

namespace lor {

struct LineLimits {
  std::size_t MostLines = 4;
  // Notes that start within this many ticks of each other and end within
  // as many, an octave apart at most from one to the next, are one chord.
  std::int64_t Together = 0;
  // A note farther than this many semitones from every free line begins a
  // line of its own while there is room for one.
  int FarFromLine = 36;
  // A chord takes this many notes at most while another line can take
  // the note.
  std::size_t MostChordTones = SIZE_MAX;
  // Where no line is free and no more may begin, a note keeps its length
  // (`ends` do not change) by tying over, a chord sounding as its top note
  // does: it goes on top of a line whose notes, all below it, were begun
  // before it and go on tied (with the notes that go on top with it); or
  // a line whose notes were all begun before
  // goes on tied in another such line (LineMove), and the note takes it;
  // else it joins a chord begun with it, keeping its end, and the longer
  // notes of the chord are held on, tied, in the line's next chords.
  // Without it such a note joins a chord or cuts a line short.
  bool TieOver = false;
};

// A note that goes on, tied, in another line from a time on.
struct LineMove {
  std::size_t Note = 0;
  std::int64_t At = 0;
  std::size_t Line = 0;
};

// How the lines tied over (LineLimits::TieOver): the notes that go on in
// another line, and whether any line holds notes over each other.
struct LineTieOvers {
  std::vector<LineMove> Moves;
  bool Any = false;
};

// The line of each note (`notes` in the order of their starts, `ends`
// where each ends), lines counted from 0 in the order they begin. The
// notes that start at one time go to the lines free then, or to chords
// just begun, highest note to highest line, so that the lines keep their
// registers, a line that has just ended goes on where it can, and a chord
// stays in its own line even where it starts and ends with another line's
// note, and, where no line may begin and lines tie over, a chord within
// an octave while another note comes in under it. Where no line is free and no more may begin, a note joins the
// chord begun with it (one with room for it first) that ends nearest its
// end, taking that end, or the line that ends first (of lines that end
// together, the one begun last) ends where the note starts and takes it:
// `ends` then changes; unless the limits let the lines tie over, which
// `ties` records.
std::vector<std::size_t> AssignLines(const std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends,
                                     const LineLimits& limits, LineTieOvers* ties = nullptr);

// A part of a note tied over: from `At` the note goes on in `Line`, tied
// from the part before.
struct TiedPart {
  std::int64_t At = 0;
  std::size_t Line = 0;
};

// The parts of each note of lines that tie over (LineLimits::TieOver): a
// note goes on in another line where it moves (`moves`), and within a
// line it is cut at every start and end of the line's other notes that
// falls within it, more than `together` from either of its ends, so that
// the notes a line holds over each other sound as chords tied one to the
// next; a note no longer than `together` (a grace note) cuts none. Per
// note, the parts after its first in the order of their times; none for a
// note left whole, as every note of a line of chords is.
std::vector<std::vector<TiedPart>> TiedPartsOfLines(const std::vector<SoundingNote>& notes,
                                                    const std::vector<std::int64_t>& ends,
                                                    const std::vector<std::size_t>& lineOf,
                                                    const std::vector<LineMove>& moves, std::int64_t together);

}  // namespace lor
