// The per-voice dialogs show 16 voice rows and enable those of the voices
// the score has.
#pragma once

#include <algorithm>

#include "core/Settings.h"

namespace lor::marksdialogs {

// The number of voice rows to enable, VoiceCount kept within 0..16.
inline int ExistingVoices() { return std::clamp(Settings.Int(si::VoiceCount), 0, 16); }

}  // namespace lor::marksdialogs
