/*
 * Turns Qt key events into a virtual-key code with a modifier mask, and remembers which keys went
 * down with a modifier. KeyStrokeOf filters the event, then takes the code from VirtualKeyOf,
 * which tries the keypad table before the main one, and the mask from ShiftMaskOf. ChordedKeys
 * runs presses through the same KeyStrokeOf, so its stored codes compare directly with those of
 * later releases.
 */
#include "platform/qt/KeyMap.h"

namespace lor {
namespace {

// Numeric-keypad codes of the keys that the main keyboard also has.
int KeypadKeyOf(int qtKey) {
  // Qt numbers the digits consecutively, so an offset is enough: Key_7 gives 96 + 7 = 103.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;  // the decimal key, whatever it types
    case Qt::Key_Slash: return 111;
    default: return 0;
  }
}

// Letters, digits and function keys run in the same order on both sides, so Key_C gives 65 + 2 =
// 67 and Key_F5 gives 112 + 4 = 116. The rest need the switch.
int MainKeyOf(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, though it is the same key.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Select: return 41;
    case Qt::Key_Printer: return 42;
    case Qt::Key_Execute: return 43;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_Sleep: return 95;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Shifted digits: the digit key that types them.
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    // Reached only without the keypad modifier; with it, KeypadKeyOf has already answered 106.
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    // Punctuation keys, plain and shifted.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
  }
}

}  // namespace

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier) {
    // A 0 here means only that the keypad table lacks the key: keypad Enter goes on to the main
    // table and gets 13.
    if (int code = KeypadKeyOf(qtKey)) return code;
  }
  return MainKeyOf(qtKey);
}

// Other modifiers are ignored; Ctrl with Shift gives 2 | 1 = 3.
int ShiftMaskOf(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= vbShiftMask;
  if (modifiers & Qt::ControlModifier) mask |= vbCtrlMask;
  if (modifiers & Qt::AltModifier) mask |= vbAltMask;
  return mask;
}

std::optional<KeyStroke> KeyStrokeOf(const QKeyEvent& event) {
  if (event.type() == QEvent::KeyRelease && event.isAutoRepeat()) return std::nullopt;
  const int code = VirtualKeyOf(event.key(), event.modifiers());
  if (code == 0) return std::nullopt;
  return KeyStroke{code, ShiftMaskOf(event.modifiers())};
}

void ChordedKeys::Pressed(const QKeyEvent& event) {
  const std::optional<KeyStroke> stroke = KeyStrokeOf(event);
  if (!stroke) return;
  if (stroke->shift != 0) {
    held_.insert(stroke->keyCode);
  } else {
    // A plain press clears a mark left by a chord whose release was never asked about; otherwise
    // this press's own release would count as the chord's.
    held_.erase(stroke->keyCode);
  }
}

// Only the code is compared, because the modifier may already be up: Ctrl+Y stores 89, and Y's
// release matches even with mask 0. The erase both tests and forgets, so asking again gives false.
bool ChordedKeys::ReleaseEndsChord(const KeyStroke& release) { return held_.erase(release.keyCode) != 0; }

}  // namespace lor
