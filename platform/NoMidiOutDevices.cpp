// No MIDI output devices: for the command-line tools, which draw and convert
// scores but never sound, so that they start without loading the
// synthesizer's and the sequencer's libraries. midiOutOpen then answers
// MMSYSERR_NODRIVER, as on a machine without sound; the test sink still
// opens.
#include "platform/MidiOut.h"
#include "platform/MidiOutDevices.h"

namespace lor {

int SystemMidiOutCount() { return 0; }

std::string SystemMidiOutName(int) { return {}; }

std::unique_ptr<MidiOutDevice> OpenSystemMidiOut(int, int* status) {
  *status = MMSYSERR_NODRIVER;
  return nullptr;
}

}  // namespace lor
