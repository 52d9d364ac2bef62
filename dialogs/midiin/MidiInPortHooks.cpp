#include "dialogs/midiin/MidiInPortHooks.h"

#include "core/CoreHooks.h"
#include "core/MidiPortFile.h"
#include "core/MidiPorts.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/midiin/MidiInControlWindow.h"
#include "dialogs/midiin/MidiInPortWindow.h"
#include "edit/EditorUi.h"
#include "edit/LiveEntry.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"

namespace lor {

void InstallMidiInPortHooks() {
  Hooks.LoadMidiIni = LoadMidiIni;
  // From the menu: closing without OK puts back the port in use before.
  Hooks.ShowMidiInPortDialog = [] { ShowMidiInPortWindow(MainWindowOrNull(), PreviousMidiInPort); };
  Hooks.MidiInControl = [](const std::string& command) {
    MidiInControl(command, [] { ShowMidiInPortWindow(MainWindowOrNull(), kNoMidiInPort); });
  };
  // A saved port that cannot be opened (unplugged, busy) is said, not
  // silently ignored: otherwise the keyboard would just stay mute.
  Hooks.StartMidiIn = [] {
    if (OpenLiveMidiInput(MidiInPort) != 0) MsgBox(MessageTexts.MsgNoMidiIn, vbOKOnly | vbExclamation);
  };
  // MIDI-keyboard entry receives the keyboard through the hidden MIDI
  // control window while it is on.
  EditorUi.LoadMidiInWindowHidden = LoadMidiInWindowHidden;
  EditorUi.UnloadMidiInWindow = UnloadMidiInWindow;
}

}  // namespace lor
