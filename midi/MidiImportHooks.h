// Calls from the MIDI-file import up into the windows.
#pragma once

#include <functional>

#include "midi/MidiImportState.h"

namespace lor {

// The options window ("选择midi特性"), shown modally before the tracks are
// analysed: it shows what the file says and writes the user's choices.
// Left empty (no window, the file's own values) by tools and tests.
inline std::function<void(const MidiImportInfo& info, ImportOptions& options)> ShowMidiImportOptions;

}  // namespace lor
