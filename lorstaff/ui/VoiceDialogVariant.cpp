// Lorstaff's parts of the voice dialog (OpenDlg): "同音组小节线不相连" edits
// the option its bar lines are drawn by (BarlinesJoined), and a voice's play
// mode toggles between 0 and 1 (a numbered score's 2 becomes 1).
#include <cstdlib>

#include "core/Settings.h"
#include "dialogs/voices/VoiceSettingsWindow.h"

namespace lor {

int BarlinesJoinedOption() { return Settings[si::BarlinesJoined] != 0 ? 1 : 0; }

void SetBarlinesJoinedOption(int joined) { Settings[si::BarlinesJoined] = static_cast<float>(joined); }

int NextPlayMode(int mode) { return std::abs(mode - 1); }

}  // namespace lor
