// The MIDI input of live entry. platform/MidiIn delivers every message on
// the UI thread, so the score is only ever touched there.
#include "core/CoreHooks.h"
#include "core/MidiPorts.h"
#include "edit/LiveEntry.h"
#include "platform/MidiIn.h"
#include "platform/MidiOut.h"

namespace lor {

void OnMidiInMessage(std::uint32_t msg, std::uint32_t timeMs) {
  midiOutShortMsg(hMidiOut, msg);
  const int status = static_cast<int>(msg & 0xF0);
  const int key = static_cast<int>((msg >> 8) & 0x7F);
  const int velocity = static_cast<int>((msg >> 16) & 0x7F);
  if (status == 0x90 && velocity > 0) OnLiveKey(timeMs, key, velocity, 1);
  else if (status == 0x80 || status == 0x90) OnLiveKey(timeMs, key, velocity, -1);
}

int OpenLiveMidiInput(int deviceId) { return midiInOpen(deviceId, OnMidiInMessage); }

void InstallLiveEntryHooks() {
  Hooks.StartMidiIn = [] { OpenLiveMidiInput(MidiInPort); };
  // Until a port has been chosen and saved, the input opens on the first
  // port there is.
  Hooks.MidiInControl = [](const std::string& command) {
    if (command != "open" || midiInGetNumDevs() == 0) return;
    MidiInPort = 0;
    OpenLiveMidiInput(MidiInPort);
  };
}

}  // namespace lor
