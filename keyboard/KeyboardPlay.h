// Playing the electronic keyboard (FORMDZQ): the lookup of a computer key
// in the key map (dokey), the computer key's press and release, and a mouse
// press on a piano key. The window shows the looks these return.
#pragma once

#include <cstdint>

namespace lor {

// Where a played key goes while the window serves live entry
// (KeyboardWindowActive 1): time, sounding key, velocity 0, +1 press or -1
// release.
using LiveKeyTarget = void (*)(std::uint32_t timeMs, int key, int velocity, int direction);

// A key outside 0..127, from extreme octave and transposition settings,
// moves by octaves into the MIDI range.
int KeyInMidiRange(int key);

// dokey: KeyboardHighlightKey := the last piano key whose KeyMap entry is
// LastPcKeyCode (-1 when none), KeyboardCurrentNote := its sounding key - 24.
void LookUpPcKey();

// The key look a handler asks for: piano key `key` (-1 none) down or up.
struct PianoKeyLook {
  int key = -1;
  bool down = false;
};

// What an edition's key-down handler does beyond sounding the key.
struct PcKeyPressRules {
  // A key whose note works out as 0 sounds nothing and is neither
  // recorded nor entered.
  bool silentNoteZero = false;
};

// The window system's time stamp (milliseconds) of the key event a window
// hands on to the handlers below, while it lives. A key's held time is
// read from its press's and its release's own stamps, so a program that
// gets to the events late (a busy machine) still hears the key held as
// long as it was; without stamps (0) the clock at handling counts.
class KeyEventStamp {
 public:
  explicit KeyEventStamp(std::uint64_t stamp);
  ~KeyEventStamp();
  KeyEventStamp(const KeyEventStamp&) = delete;
  KeyEventStamp& operator=(const KeyEventStamp&) = delete;

 private:
  std::uint64_t outer_;
};

// A computer key pressed (the window's key-down handler). In learn mode the
// code is stored for the learning key. Otherwise KeyboardKeyHeld is set,
// and the first press of a mapped key sounds it, records it and, while the
// window serves live entry, hands it to `live`; the automatic repeats only
// keep the key down.
PianoKeyLook PcKeyDown(int keyCode, LiveKeyTarget live, const PcKeyPressRules& rules = {});
// A computer key released (outside learn mode KeyboardKeyHeld is set): in
// sound mode 0 its note ends (recorded, and handed to `live` while serving
// live entry).
PianoKeyLook PcKeyUp(int keyCode, LiveKeyTarget live);

// A mouse press on piano key i: in learn mode it becomes the learning key;
// otherwise, in sound mode 0, the last recorded note ends, and the key
// sounds and is recorded (not handed to live entry). The press clears
// KeyboardKeyHeld: the key looks the key handlers set raise no press here.
void PianoKeyPressed(int key);

}  // namespace lor
