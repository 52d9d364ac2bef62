// Lornum's parts of the voice dialog (OpenDlg): "同音组小节线不相连" edits
// its own flag of bar lines through a system, and a voice's play mode steps
// through its three modes.
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "render/PageOptions.h"

namespace lor {

int BarlinesJoinedOption() { return OptionFlags[0] != 0 ? 1 : 0; }

void SetBarlinesJoinedOption(int joined) { OptionFlags[0] = static_cast<std::int16_t>(joined); }

int NextPlayMode(int mode) { return mode + 1 >= 3 || mode + 1 < 0 ? 0 : mode + 1; }

}  // namespace lor
