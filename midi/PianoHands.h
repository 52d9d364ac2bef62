// MIDI import: which hand of a piano plays each note of a track that holds
// both. The track's lines give each note a hand (`leaning`); where they
// part a chord (notes struck and ended together) at a narrow gap between
// the hands, the notes struck with it are parted again where that keeps
// each hand within its reach, together with the notes it holds, and parts
// the chord at a wide gap rather than a narrow one: a left hand's chord
// reaching up past middle C stays in the left hand while the right hand
// holds its own notes above it.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/SoundingNotes.h"

namespace lor {

// Per note (`notes` in the order of their starts, ending at `ends`), its
// hand: 0 the right (the upper staff), 1 the left. `leaning` is the hand
// each note's line would give it. Notes that start within `together`
// ticks of each other are struck together.
std::vector<int> HandsOfNotes(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                              const std::vector<int>& leaning, std::int64_t together);

}  // namespace lor
