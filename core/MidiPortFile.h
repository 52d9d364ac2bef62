// The saved MIDI input port ("MidiPort.ini" in the program folder) and the
// open/close command of the MIDI input.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lor {

// Names of the MIDI input ports there are now, in device order. Tests
// replace it with a list of their own; the default asks the sequencer.
std::vector<std::string> MidiInPortNames();
void SetMidiInPortLister(std::function<std::vector<std::string>()> lister);

// Writes `port,"name"` as the one line of the file. False, with a reason in
// `why`, when the file cannot be written; the old file then stays as it was.
bool SaveMidiIni(int port, const std::string& name, std::string* why = nullptr);

// Reads the file into MidiInPort and MidiInPortName. The saved name wins
// over the saved index, since port numbers change as devices come and go.
// A missing file changes nothing; a damaged file, or a saved port that is
// no longer there, is reported and leaves no port chosen, so the next open
// asks for one.
void LoadMidiIni();

// "open": when no port is chosen (MidiInPort 256) runs `choosePort` first,
// then starts the input unless the port is still unchosen. Any other
// command closes an open input.
void MidiInControl(const std::string& command, const std::function<void()>& choosePort);

}  // namespace lor
