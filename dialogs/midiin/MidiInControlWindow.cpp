/*
 * Holds at most one hidden window, which turns the messages of its input control into live key
 * entries and MIDI output. The constructor sets the message handler before a port is opened and
 * starts receiving last; the destructor stops before it closes. Loading twice keeps the same
 * window.
 */
#include "dialogs/midiin/MidiInControlWindow.h"

#include <memory>

#include "core/CoreHooks.h"
#include "core/MidiPorts.h"
#include "edit/LiveEntry.h"
#include "texts/MessageTexts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MidiOut.h"

namespace lor {

namespace {

// Clock, undefined (0xF9) and active sensing: never wanted by the entry.
constexpr int kFilteredStatuses[] = {0xF9, 0xFE, 0xF8};

// Null until the first load and again after an unload, so callers must check the pointer.
std::unique_ptr<MidiInControlWindow>& Loaded() {
  static std::unique_ptr<MidiInControlWindow> window;
  return window;
}

void FilterSystemMessages(MidiInputControl& control, bool dropped) {
  for (int status : kFilteredStatuses) control.SetSystemMessageDropped(status, dropped);
}

}  // namespace

MidiInControlWindow::MidiInControlWindow() {
  setObjectName(QStringLiteral("NEWmidiin"));
  setWindowTitle(QStringLiteral("MIDI CoolTools - System Exclusive Example"));
  MIDIInput1.OnMessage = [this] { MIDIInput1_Message(); };
  if (Hooks.LoadMidiIni) Hooks.LoadMidiIni();
  if (!MidiInPortName.empty()) {
    MIDIInOpenEX(MidiInPort);
  } else {
    MidiInPort = kNoMidiInPort;
    if (Hooks.MidiInControl) Hooks.MidiInControl("open");
  }
  MIDIInput1.StartReceiving();
}

MidiInControlWindow::~MidiInControlWindow() {
  if (MIDIInput1.CurrentState() == MidiInputControl::State::Receiving) MIDIInput1.StopReceiving();
  if (MIDIInput1.CurrentState() != MidiInputControl::State::Closed) MIDIInput1.Close();
}

void MidiInControlWindow::MIDIInOpenEX(int port) {
  if (MIDIInput1.CurrentState() != MidiInputControl::State::Closed) {
    MIDIInput1.Close();
    // Lifted after closing and set again only after a successful open, so a failed open leaves
    // these messages unfiltered.
    FilterSystemMessages(MIDIInput1, false);
  }
  if (MIDIInput1.Open(port) != 0) {
    MsgBox(MessageTexts.MsgNoMidiIn, vbOKOnly);
    return;
  }
  FilterSystemMessages(MIDIInput1, true);
}

void MidiInControlWindow::MIDIInput1_Message() {
  bool tookSysEx = false;
  // Once a System Exclusive message has been skipped, the handler returns without a note or an
  // echo.
  while (!MIDIInput1.SysExText().empty() && MIDIInput1.Waiting() > 0) {
    MIDIInput1.Next();
    tookSysEx = true;
  }
  if (tookSysEx) return;
  const int status = MIDIInput1.Status();
  const int data1 = MIDIInput1.Data1();
  const int data2 = MIDIInput1.Data2();
  if (status >= 0x80 && status <= 0x9F) {
    // A note-on with velocity 0 is a release too: 0x90, 60, 0 passes -1, while 0x90, 60, 64 passes
    // 1.
    const bool release = status <= 0x8F || data2 == 0;
    OnLiveKey(timeGetTime(), data1, data2, release ? -1 : 1);
  }
  // The copies taken above outlive this step. The echo packs them with the status lowest: 0x90,
  // 60, 64 becomes 0x403C90.
  MIDIInput1.Next();
  // The message just handled is the one echoed.
  if (status != 0) midiOutShortMsg(hMidiOut, static_cast<std::uint32_t>(status + data1 * 256 + data2 * 65536));
}

MidiInControlWindow* LoadedMidiInControlWindow() { return Loaded().get(); }

void LoadMidiInWindowHidden() {
  if (!Loaded()) Loaded() = std::make_unique<MidiInControlWindow>();
  Loaded()->hide();
}

void UnloadMidiInWindow() { Loaded().reset(); }

}  // namespace lor
