// Lornum's performance compiler, voice by voice.
#pragma once

namespace lor::lornum {

// Compiles one row of one voice (voice 1..VoiceCount).
void CompileVoice(int voice, int row);
// The command "自动补齐休止符": compiles with FillRestsFlag set.
void AutoFillRests();

}  // namespace lor::lornum
