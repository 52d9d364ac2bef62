// The performance compiler's walk through one voice row (`CompileVoice`)
// and the rest-filling compile.
#pragma once

namespace lor {

// Compiles one row of one voice (voice 1..VoiceCount).
void CompileVoice(int voice, int row);
// The command "自动补齐休止符" (AutoFillRests): compiles with FillRestsFlag
// set, then redraws.
void AutoFillRests();

}  // namespace lor
