#pragma once
// Keys as the windows' KeyDown and KeyUp handlers take them: Windows
// virtual-key codes and the Shift (1), Ctrl (2), Alt (4) bit set.
#include <QKeyEvent>
#include <optional>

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

}  // namespace lor
