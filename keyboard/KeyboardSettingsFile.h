// The electronic keyboard's settings: "dzqj.ini" in the program folder (one
// line of 16 items: the ten accents, the window colour, the accents switch,
// the tempo, the keyboard face picture, the sound mode and the pan) and the
// defaults (预定).
#pragma once

#include <filesystem>
#include <string>

namespace lor {

std::filesystem::path KeyboardSettingsPath();
// The list of the five recent recordings, "savefil2j.ini".
std::filesystem::path KeyboardRecentFilesPath();

// loadinidzq: reads the items in order into their slots. A missing file
// changes nothing; a damaged one stops at the first bad item, keeping the
// items read before it.
void LoadKeyboardSettings();

// saveinidzq: writes the 16 items. False, with the reason in `why`, when the
// file could not be written; the old file then stays as it was.
bool SaveKeyboardSettings(std::string* why);

// 预定: the default accents, sound mode 0, pan 64, the light grey colour,
// tempo 72, no face picture, and the pan sent on all channels.
void RestoreKeyboardDefaults();

}  // namespace lor
