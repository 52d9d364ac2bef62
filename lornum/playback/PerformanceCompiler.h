// Lornum's performance compiler, voice by voice, and its repeat table.
#pragma once

#include "core/ProgramState.h"

namespace lor::lornum {

// Compiles one row of one voice (voice 1..VoiceCount).
void CompileVoice(int voice, int row);
// The command "自动补齐休止符": compiles with FillRestsFlag set.
void AutoFillRests();

// Ordinal of the repeat start that the repeat end with this end ordinal
// closes, for the end half of a code-249 bar (0 = the voice's start).
// Kept here because the bar cell's PlayLength holds the bar number.
int RepeatStartOfEnd(int voice, int endOrdinal);

// RepeatTable entry of a voice (always table index 1). An ordinal outside
// the table gives a scratch entry, marked taken, at the voice's start.
RepeatRecord& RepeatEntry(int kind, int ordinal, int voice);

}  // namespace lor::lornum
