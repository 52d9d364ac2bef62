/*
 * Lists and opens ALSA sequencer ports, with a new RtMidi client for each listing and each
 * opening. Both filter the ports the same way, so a position in the name list is the number to
 * open, as long as the ports have not changed in between. An opened device owns its client, and
 * RtMidi's exceptions end here as debug text and status values.
 */
#include "platform/MidiOutRtMidi.h"

#include <cstdio>

#include "platform/AlsaHelpers.h"
#include "platform/MidiOut.h"

namespace lor {

namespace {

class AlsaOutputDevice : public MidiOutDevice {
 public:
  explicit AlsaOutputDevice(std::unique_ptr<RtMidiOut> client) : client_(std::move(client)) {}
  // A port keeps sounding what it was told to play, so closing silences it
  // first: callers rely on close and reopen to stop every note.
  ~AlsaOutputDevice() override {
    // Must run before closePort, since the messages travel through the open port. The low four
    // bits of the status byte carry the channel: 0xB0 | 9 gives 0xB9.
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
      const std::uint8_t allNotesOff[3] = {static_cast<std::uint8_t>(0xB0 | channel), 123, 0};
      const std::uint8_t allSoundOff[3] = {static_cast<std::uint8_t>(0xB0 | channel), 120, 0};
      Send(allNotesOff, 3);
      Send(allSoundOff, 3);
    }
    try {
      client_->closePort();
    } catch (const std::exception&) {
      // The port is gone either way.
    }
  }
  int Send(const std::uint8_t* bytes, std::size_t n) override {
    try {
      client_->sendMessage(bytes, n);
      return MMSYSERR_NOERROR;
    } catch (const std::exception& e) {
      QuietRtMidiErrors(RtMidiError::UNSPECIFIED, e.what(), nullptr);
      return MMSYSERR_ERROR;
    }
  }

 private:
  std::unique_ptr<RtMidiOut> client_;
};

}  // namespace

void QuietRtMidiErrors(RtMidiError::Type, const std::string& text, void*) {
  if (MidiDebugEnabled()) std::fprintf(stderr, "RtMidi: %s\n", text.c_str());
}

std::vector<RtMidiPort> ListOtherPorts(RtMidi& client) {
  std::vector<RtMidiPort> ports;
  const std::string own = std::string(kMidiClientName) + ":";
  try {
    const unsigned count = client.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
      std::string name = client.getPortName(i);
      // Searching from position 0 matches only a name that starts with the client's own. The entry
      // keeps RtMidi's index, not its place in the list: if port 0 is skipped, ports[0] holds
      // index 1.
      if (name.rfind(own, 0) != 0) ports.push_back({i, std::move(name)});
    }
  } catch (const std::exception& e) {
    QuietRtMidiErrors(RtMidiError::UNSPECIFIED, e.what(), nullptr);
  }
  return ports;
}

std::vector<std::string> AlsaOutputPortNames() {
  std::vector<std::string> names;
  if (std::unique_ptr<RtMidiOut> client = NewRtMidiClient<RtMidiOut>())
    for (RtMidiPort& port : ListOtherPorts(*client)) names.push_back(std::move(port.name));
  return names;
}

std::unique_ptr<MidiOutDevice> OpenAlsaOutput(int port, int* status) {
  std::unique_ptr<RtMidiOut> client = NewRtMidiClient<RtMidiOut>();
  if (!client) {
    *status = MMSYSERR_NODRIVER;
    return nullptr;
  }
  const std::vector<RtMidiPort> ports = ListOtherPorts(*client);
  if (port < 0 || static_cast<std::size_t>(port) >= ports.size()) {
    *status = MMSYSERR_BADDEVICEID;
    return nullptr;
  }
  try {
    client->openPort(ports[port].index, "Lornum output");
  } catch (const std::exception& e) {
    QuietRtMidiErrors(RtMidiError::UNSPECIFIED, e.what(), nullptr);
  }
  // With an error callback set, RtMidi reports a failed open there instead of throwing, so the
  // port's state decides.
  if (!client->isPortOpen()) {
    *status = MMSYSERR_ERROR;
    return nullptr;
  }
  *status = MMSYSERR_NOERROR;
  return std::make_unique<AlsaOutputDevice>(std::move(client));
}

}  // namespace lor
