// The hidden MIDI control window (NEWmidiin, "MIDI CoolTools - System
// Exclusive Example"): MIDI-keyboard entry loads it without showing it; it
// opens the saved MIDI input on its input control, hands each played note to
// the entry and echoes what it receives to the MIDI output. Unloading it
// stops and closes the input. It is never shown.
#pragma once

#include <QWidget>

#include "platform/MidiInputControl.h"

namespace lor {

class MidiInControlWindow : public QWidget {
 public:
  // Loading: reads the saved port; opens it on the control, or, with no
  // saved port, asks for one (the port dialog opens it through the
  // program's own MIDI input); then starts receiving.
  MidiInControlWindow();
  // Unloading: stops receiving and closes the control.
  ~MidiInControlWindow() override;

  // (Re)opens the control on input device `port`; a device that cannot be
  // opened is said in a message box.
  void MIDIInOpenEX(int port);

  // A message has arrived (the control's event): System Exclusive messages
  // are passed over, a note goes to the entry, and the message is echoed.
  void MIDIInput1_Message();

  MidiInputControl MIDIInput1;
};

// The window of the running program, or null when it is not loaded.
MidiInControlWindow* LoadedMidiInControlWindow();
// MIDI-keyboard entry's two hooks.
void LoadMidiInWindowHidden();
void UnloadMidiInWindow();

}  // namespace lor
