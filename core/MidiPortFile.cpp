/*
 * Keeps the chosen MIDI input port between runs as an index and a name, and opens or closes the
 * input on command. Loading turns the saved name back into the index that device has now, using
 * the list from MidiInPortNames. When the name is not found or the file is damaged, the port
 * becomes 256, the value on which MidiInControl runs its chooser at the next open.
 */
#include "core/MidiPortFile.h"

#include "core/CoreHooks.h"
#include "core/MidiPorts.h"
#include "core/SideFile.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/ItemFile.h"
#include "platform/MidiIn.h"

namespace lor {

namespace {

std::function<std::vector<std::string>()>& Lister() {
  static std::function<std::vector<std::string>()> lister;
  return lister;
}

std::filesystem::path MidiIniPath() { return ProgramFolder() / "MidiPort.ini"; }

void ForgetPort() {
  MidiInPort = kNoMidiInPort;
  MidiInPortName.clear();
}

}  // namespace

std::vector<std::string> MidiInPortNames() {
  if (Lister()) return Lister()();
  std::vector<std::string> names;
  const int n = midiInGetNumDevs();
  for (int i = 0; i < n; ++i) names.push_back(midiInGetDevName(i));
  return names;
}

void SetMidiInPortLister(std::function<std::vector<std::string>()> lister) { Lister() = std::move(lister); }

bool SaveMidiIni(int port, const std::string& name, std::string* why) {
  ItemWriter w;
  w.Int(port);
  w.Str(name);
  w.EndLine();
  return WriteFileAtomic(MidiIniPath(), w.Bytes(), why);
}

void LoadMidiIni() {
  std::string bytes;
  if (!ReadSideFile(MidiIniPath(), bytes)) return;
  ItemReader r(std::move(bytes));
  const std::int32_t port = r.Int();
  const std::string name = r.Str();
  // 256 passes, since it stands for no port chosen; 257 or -1 counts as damage.
  if (r.Failed() || port < 0 || port > kNoMidiInPort) {
    ForgetPort();
    MsgBox("MIDI输入设备的设置文件 MidiPort.ini 已损坏，请重新选择MIDI输入设备。", vbOKOnly | vbExclamation);
    return;
  }
  if (name.empty()) {
    MidiInPort = port;
    MidiInPortName.clear();
    return;
  }
  const int found = FindMidiPortByName(MidiInPortNames(), name);
  if (found < 0) {
    ForgetPort();
    MsgBox("找不到上次选择的MIDI输入设备“" + name + "”，请重新选择MIDI输入设备。", vbOKOnly | vbExclamation);
    return;
  }
  MidiInPort = found;
  MidiInPortName = name;
}

void MidiInControl(const std::string& command, const std::function<void()>& choosePort) {
  if (command != "open") {
    if (midiInIsOpen()) midiInClose();
    return;
  }
  // The chooser may leave the port at 256, so the port is tested again before the input starts.
  if (MidiInPort == kNoMidiInPort && choosePort) choosePort();
  if (MidiInPort != kNoMidiInPort && Hooks.StartMidiIn) Hooks.StartMidiIn();
}

}  // namespace lor
