#pragma once
// Options of the main window that live outside Settings and are kept in
// "rira.ini" with the Settings entries.
#include <cstdint>

namespace lor {

struct MainWindowOptionSet {
  // Colour behind the score, red + 256 * green + 65536 * blue.
  std::int32_t BackgroundColour = 16777215;
  // Colour of the extension lines.
  std::int32_t ExtensionLineColour = 12632256;
  // Item 36 of the settings file: written as read, 1 from the start.
  std::int32_t KeptItem = 1;
};
inline MainWindowOptionSet MainWindowOptions;

// The option defaults: every stored option, the per-voice playing values,
// the metre and the channel pans (预定1). The safety-copy switch, the
// running flag and the tick counter are left alone.
void 预定1();

}  // namespace lor
