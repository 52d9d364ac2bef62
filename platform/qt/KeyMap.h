#pragma once
// Keys as the windows' KeyDown and KeyUp handlers take them: Windows
// virtual-key codes and the Shift (1), Ctrl (2), Alt (4) bit set.
#include <QKeyEvent>
#include <optional>
#include <set>

namespace lor {

enum ShiftMaskBits { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The virtual-key code of a Qt key, 0 when it has none. Shifted characters
// give the code of the key that types them on a US layout ("!" is 49, ":"
// is 186); with Qt::KeypadModifier the digits and operators give the
// numeric-keypad codes (96..111).
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

int ShiftMaskOf(Qt::KeyboardModifiers modifiers);

struct KeyStroke {
  int keyCode;
  int shift;
  bool operator==(const KeyStroke&) const = default;
};

// What a key press or release hands to KeyDown or KeyUp, or nothing when it
// must not reach them: the releases that auto-repeat interleaves with the
// repeated presses (a held key gives one KeyUp, at its real release), and
// keys without a virtual-key code. Repeated presses do pass, as repeated
// KeyDowns.
std::optional<KeyStroke> KeyStrokeOf(const QKeyEvent& event);

// Keys pressed together with Shift, Ctrl or Alt. Such a key acts only as
// that shortcut: its release must not reach KeyUp as a plain key, even when
// the modifier came up first (Ctrl+Y, then Ctrl up, then Y up). A window
// hands it every key press and shortcut override, and asks at each release.
class ChordedKeys {
 public:
  // A key press, or the shortcut override that precedes one (a press that
  // triggers a menu shortcut never arrives as a press).
  void Pressed(const QKeyEvent& event);
  // True when this release ends a key pressed with a modifier; the key is
  // then forgotten.
  bool ReleaseEndsChord(const KeyStroke& release);

 private:
  std::set<int> held_;  // virtual-key codes
};

}  // namespace lor
