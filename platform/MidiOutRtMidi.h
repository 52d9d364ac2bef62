#pragma once
// MIDI ports of the ALSA sequencer (hardware and software synthesizers,
// MIDI interfaces), reached through RtMidi. Nothing here throws.
#include <memory>
#include <string>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "platform/AlsaHelpers.h"
#include "platform/MidiOutDevice.h"

namespace lor {

// The sequencer client name the program's ports appear under.
inline constexpr const char* kMidiClientName = "Lornum";

// Swallows RtMidi's warnings and errors (printed under LOR_MIDI_DEBUG); the
// callers look at the result of each call instead.
void QuietRtMidiErrors(RtMidiError::Type type, const std::string& text, void* userData);

// A quiet sequencer client (RtMidiIn or RtMidiOut); nullptr when the ALSA
// sequencer cannot be reached.
template <typename Client>
std::unique_ptr<Client> NewRtMidiClient() {
  if (!AlsaSequencerAvailable()) return nullptr;
  try {
    auto client = std::make_unique<Client>(RtMidi::LINUX_ALSA, kMidiClientName);
    client->setErrorCallback(&QuietRtMidiErrors, nullptr);
    return client;
  } catch (const RtMidiError& e) {
    QuietRtMidiErrors(e.getType(), e.getMessage(), nullptr);
  } catch (const std::exception& e) {
    QuietRtMidiErrors(RtMidiError::UNSPECIFIED, e.what(), nullptr);
  }
  return nullptr;
}

struct RtMidiPort {
  unsigned index;  // RtMidi's port number
  std::string name;
};

// The ports a client lists, less the program's own: opening one of those
// would feed the program's output back into its input.
std::vector<RtMidiPort> ListOtherPorts(RtMidi& client);

// Names of the ports that accept MIDI; empty without a sequencer.
std::vector<std::string> AlsaOutputPortNames();

// Opens output port `port` (0-based, as listed by AlsaOutputPortNames).
// nullptr with *status on failure.
std::unique_ptr<MidiOutDevice> OpenAlsaOutput(int port, int* status);

}  // namespace lor
