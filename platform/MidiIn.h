#pragma once
// The MIDI input used for MIDI-keyboard entry: one ALSA sequencer port at a
// time, its messages handed to the UI thread in arrival order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lor {

// Number and names of the ports that send MIDI (0-based); 0 / "" without a
// sequencer or for an unknown index.
int midiInGetNumDevs();
std::string midiInGetDevName(int deviceId);

// The index of the port with this saved name, -1 when absent. A name that
// differs only in its trailing sequencer address ("... 20:0"), which can
// change when a device is plugged in again, still matches.
int midiInFindByName(const std::string& name);

// The same rule over a given list of port names.
int FindMidiPortByName(const std::vector<std::string>& names, const std::string& name);

// msg is status + data1 * 256 + data2 * 65536; timeMs is timeGetTime() when
// the message arrived. Runs on the UI thread.
using MidiInCallback = std::function<void(std::uint32_t msg, std::uint32_t timeMs)>;

// Opens port deviceId and starts delivering its channel messages (status
// 0x80..0xEF) to cb; system messages (0xF0 and above) are ignored. An input
// that is already open is closed first. Returns 0 or an MMSYSERR_ status.
int midiInOpen(int deviceId, MidiInCallback cb);

// Stops the input; messages still on their way to the UI thread are dropped.
// Nothing happens when no input is open.
void midiInClose();

// True while an input is open.
bool midiInIsOpen();

}  // namespace lor
