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
};

// The line of each note (`notes` in the order of their starts, `ends`
// where each ends), lines counted from 0 in the order they begin. The
// notes that start at one time go to the lines free then, or to chords
// just begun, highest note to highest line, so that the lines keep their
// registers, a line that has just ended goes on where it can, and a chord
// stays in its own line even where it starts and ends with another line's
// note. Where no line is free and no more may begin, a note joins the
// chord begun with it that ends nearest its end, taking that end, or the
// line that ends first (of lines that end together, the one begun last)
// ends where the note starts and takes it: `ends`
// then changes.
std::vector<std::size_t> AssignLines(const std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends,
                                     const LineLimits& limits);

}  // namespace lor
