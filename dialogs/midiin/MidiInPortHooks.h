// Connects the MIDI input port dialog and the saved port to MIDI-keyboard
// entry and to the menu command that chooses the port.
#pragma once

namespace lor {

void InstallMidiInPortHooks();

}  // namespace lor
