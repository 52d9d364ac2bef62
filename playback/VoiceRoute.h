// The road a voice takes through the score, column by column, as the
// player plays it and the MIDI-file export writes it: line changes, repeat
// ends, the ending mark, D.S., D.C. and Fine, endings that play on the
// passes their routes name and the repeat-previous-bar sign, all read from
// the compiled jump table.
#pragma once

#include <cstdint>

namespace lor {

struct VoiceRoutePosition {
  std::int32_t VoiceColumn = 0;
  std::int32_t LineOffset = 0;  // rows above the voice's row in its system
  std::int32_t VoiceRow = 0;    // LineOffset + voice - 1
  std::int32_t WrapRow = 0;     // the row the last line change reached
  std::int32_t Ended = 0;       // 1 past the last row, or at a Fine after a D.S. or D.C.
  // The column the last step reached before its marks moved the voice on:
  // a bar there closes on every pass, whether or not a jump follows.
  std::int32_t ReachedColumn = 0;
  std::int32_t ReachedRow = 0;
};

// One column further for voice (1-based): past the line's end to the next
// line of the voice, then the marks of the column reached, which may move
// the voice on. The column where the voice then stands is the one to
// sound. A voice that passes the last row or stops at a Fine is Ended;
// its last column is still to be sounded.
void StepVoiceRoute(int voice, VoiceRoutePosition& p);

}  // namespace lor
