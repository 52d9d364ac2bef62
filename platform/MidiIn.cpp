/*
 * Lists the MIDI input ports and keeps at most one of them open. Opening builds a relay and an
 * RtMidi client; the client's thread then passes each message through OnInput to the relay, which
 * brings it to the callback. The open pair lives in one shared OpenInput, and opening, closing and
 * the open test take turns on its mutex. Port indexes are positions in a list made afresh by each
 * call, so they hold only while the ports stay the same.
 */
#include "platform/MidiIn.h"

#include <memory>
#include <mutex>
#include <regex>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "platform/AlsaHelpers.h"
#include "platform/MidiInRelay.h"
#include "platform/MidiOut.h"
#include "platform/MidiOutRtMidi.h"

namespace lor {

namespace {

std::vector<std::string> InputPortNames() {
  std::vector<std::string> names;
  if (std::unique_ptr<RtMidiIn> client = NewRtMidiClient<RtMidiIn>())
    for (RtMidiPort& port : ListOtherPorts(*client)) names.push_back(std::move(port.name));
  return names;
}

// "USB Keyboard:USB Keyboard MIDI 1 24:0" -> "USB Keyboard:USB Keyboard MIDI 1"
std::string WithoutAddress(const std::string& name) {
  // Compiled once, on first use. Only an address at the very end, after a space, is removed.
  static const std::regex address(R"( \d+:\d+$)");
  return std::regex_replace(name, address, "");
}

// Runs on RtMidi's input thread.
void OnInput(double, std::vector<unsigned char>* message, void* relay) {
  if (message && !message->empty())
    static_cast<MidiInRelay*>(relay)->Receive(message->data(), message->size());
}

// The open input. The relay outlives the client, whose thread calls into it.
struct OpenInput {
  std::mutex mutex;
  std::unique_ptr<MidiInRelay> relay;
  std::unique_ptr<RtMidiIn> client;
};

OpenInput& Input() {
  static OpenInput input;
  return input;
}

// The caller holds the mutex. The relay stops first, so messages already queued are dropped; the
// client goes before the relay, because its thread uses the relay by plain pointer. Joining that
// thread under the mutex cannot block on it, as OnInput does not take it.
void CloseLocked(OpenInput& in) {
  if (in.relay) in.relay->Stop();
  if (in.client) {
    try {
      in.client->closePort();  // joins the input thread
    } catch (const std::exception& e) {
      QuietRtMidiErrors(RtMidiError::UNSPECIFIED, e.what(), nullptr);
    }
  }
  in.client.reset();
  in.relay.reset();
}

}  // namespace

int midiInGetNumDevs() { return static_cast<int>(InputPortNames().size()); }

std::string midiInGetDevName(int deviceId) {
  std::vector<std::string> names = InputPortNames();
  return deviceId >= 0 && static_cast<std::size_t>(deviceId) < names.size() ? names[deviceId] : std::string();
}

int FindMidiPortByName(const std::vector<std::string>& names, const std::string& name) {
  if (name.empty()) return -1;
  // An exact match wins over the looser one, which tells two devices of the same name apart.
  // Failing that, a saved "Keys 20:0" finds "Keys 24:0", since both shorten to "Keys"; the first
  // such port is taken.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  const std::string wanted = WithoutAddress(name);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (WithoutAddress(names[i]) == wanted) return static_cast<int>(i);
  return -1;
}

int midiInFindByName(const std::string& name) {
  return name.empty() ? -1 : FindMidiPortByName(InputPortNames(), name);
}

int midiInOpen(int deviceId, MidiInCallback cb) {
  OpenInput& in = Input();
  std::lock_guard lock(in.mutex);
  // The earlier input is closed even if the new one then fails to open.
  CloseLocked(in);
  // Made before the client, so it is destroyed after it on a failed open.
  auto relay = std::make_unique<MidiInRelay>(std::move(cb));
  std::unique_ptr<RtMidiIn> client = NewRtMidiClient<RtMidiIn>();
  if (!client) return MMSYSERR_NODRIVER;
  const std::vector<RtMidiPort> ports = ListOtherPorts(*client);
  if (deviceId < 0 || static_cast<std::size_t>(deviceId) >= ports.size()) return MMSYSERR_BADDEVICEID;
  try {
    // System Exclusive, clock and active sensing never reach the callback.
    client->ignoreTypes(true, true, true);
    // Set before the port opens, so the first message already finds its receiver.
    client->setCallback(&OnInput, relay.get());
    client->openPort(ports[deviceId].index, "Lornum input");
  } catch (const std::exception& e) {
    QuietRtMidiErrors(RtMidiError::UNSPECIFIED, e.what(), nullptr);
  }
  if (!client->isPortOpen()) return MMSYSERR_ERROR;
  // Moving the pointer leaves the relay at the same address, so the one given to setCallback stays
  // valid.
  in.relay = std::move(relay);
  in.client = std::move(client);
  return MMSYSERR_NOERROR;
}

void midiInClose() {
  OpenInput& in = Input();
  std::lock_guard lock(in.mutex);
  CloseLocked(in);
}

bool midiInIsOpen() {
  OpenInput& in = Input();
  std::lock_guard lock(in.mutex);
  return in.client != nullptr;
}

}  // namespace lor
