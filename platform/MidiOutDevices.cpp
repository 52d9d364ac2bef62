/*
 * Counting the devices, naming a port and opening one each list the ALSA ports anew, so a number
 * may mean another port once one comes or goes.
 */
#include "platform/MidiOutDevices.h"

#include <vector>

#include "platform/MidiOut.h"
#include "platform/MidiOutFluidSynth.h"
#include "platform/MidiOutRtMidi.h"

namespace lor {

int SystemMidiOutCount() { return 1 + static_cast<int>(AlsaOutputPortNames().size()); }

std::string SystemMidiOutName(int deviceId) {
  if (deviceId == MIDI_MAPPER || deviceId == 0) return BuiltInSynthName();
  if (deviceId < 0) return {};
  std::vector<std::string> names = AlsaOutputPortNames();
  // Device numbers start at 1 here, the list at 0: with two ports, 2 gives names[1] and 3 an empty
  // name.
  return static_cast<std::size_t>(deviceId) <= names.size() ? names[deviceId - 1] : std::string();
}

std::unique_ptr<MidiOutDevice> OpenSystemMidiOut(int deviceId, int* status) {
  if (deviceId == MIDI_MAPPER || deviceId == 0) return OpenBuiltInSynth(status);
  if (deviceId > 0) return OpenAlsaOutput(deviceId - 1, status);
  *status = MMSYSERR_BADDEVICEID;
  return nullptr;
}

}  // namespace lor
