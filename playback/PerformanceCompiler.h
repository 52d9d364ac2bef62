// The performance compiler: writes MidiKey, PlayLength, SoundLength and
// Velocity into every note cell, ordinals into the bar cells, and the
// repeat and jump positions into RepeatTable.
#pragma once

#include <cstdint>

namespace lor {

// 1 while the fill-rests command compiles: the empty bars that music
// follows get a whole rest, in one undo step.
inline std::int32_t FillRestsFlag = 0;

// Compiles every voice of the score.
void CompileScore();

}  // namespace lor
