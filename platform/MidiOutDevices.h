#pragma once
// The machine's MIDI outputs behind the device numbers of midiOutOpen: 0
// (and MIDI_MAPPER) the built-in synthesizer, 1 and up the ports of the ALSA
// sequencer. MidiOutDevices.cpp reaches them; a tool that never sounds links
// NoMidiOutDevices.cpp instead and so loads no sound library at all.
#include <memory>
#include <string>

#include "platform/MidiOutDevice.h"

namespace lor {

// How many devices midiOutGetNumDevs reports.
int SystemMidiOutCount();
// The name of device `deviceId` (MIDI_MAPPER and 0 the synthesizer); empty
// for a number without a device.
std::string SystemMidiOutName(int deviceId);
// Opens device `deviceId` (MIDI_MAPPER, 0 or a port number 1 and up);
// nullptr with *status on failure.
std::unique_ptr<MidiOutDevice> OpenSystemMidiOut(int deviceId, int* status);

}  // namespace lor
