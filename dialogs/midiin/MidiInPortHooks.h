// Connects the MIDI input port dialog, the saved port and the hidden MIDI
// control window to MIDI-keyboard entry and to the menu command that
// chooses the port.
#pragma once

namespace lor {

void InstallMidiInPortHooks();

}  // namespace lor
