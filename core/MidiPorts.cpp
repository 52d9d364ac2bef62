/*
 * Opens, closes and silences the one MIDI output, and starts the choice of an input port. The
 * output functions share hMidiOut and MidiOutIsOpen, while the input side acts through hooks that
 * may be unset.
 */
#include "core/MidiPorts.h"

#include "core/CoreHooks.h"

namespace lor {

int OpenMidiOut() {
  // A second open would orphan the open device (and its synthesizer).
  if (MidiOutIsOpen) CloseMidiOut();
  const int status = midiOutOpen(&hMidiOut, MIDI_MAPPER);
  MidiOutIsOpen = status == 0 ? 1 : 0;
  return status;
}

void CloseMidiOut() {
  midiOutClose(hMidiOut);
  hMidiOut = 0;
  MidiOutIsOpen = 0;
}

void ResetMidiOut() {
  CloseMidiOut();
  OpenMidiOut();
  if (Hooks.SendProgramChanges) Hooks.SendProgramChanges();
}

void SilenceMidiOut() {
  if (MidiOutIsOpen) midiOutSilenceAll(hMidiOut);
}

void OpenMidiPorts() {
  if (Hooks.LoadMidiIni) Hooks.LoadMidiIni();
  if (!MidiInPortName.empty()) {
    if (Hooks.StartMidiIn) Hooks.StartMidiIn();
    return;
  }
  MidiInPortRequest = kNoMidiInPort;
  MidiInPort = kNoMidiInPort;
  // A port loaded without a name ends here too: its index was just replaced by 256.
  if (Hooks.MidiInControl) Hooks.MidiInControl("open");
}

void ChooseMidiInPort() {
  PreviousMidiInPort = MidiInPort;
  MidiInPortRequest = kNoMidiInPort;
  MidiInPort = kNoMidiInPort;
  if (Hooks.ShowMidiInPortDialog) Hooks.ShowMidiInPortDialog();
}

}  // namespace lor
