/*
 * Checks the translation of Qt key events into the numeric key codes and shift bits that the
 * program's handlers compare. One function maps a key and its modifiers to a code, another maps
 * the modifiers to a bit mask, and KeyStrokeOf joins both for a whole event or returns nothing
 * when the event should not be forwarded. The tests cover the two mappings through tables first,
 * then the combined result, including the events of a held key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/qt/KeyMap.h"

namespace lor {
namespace {

// A Qt key with the modifiers that come with it, and the code it must give; 0 means the key has no
// code.
struct KeyCase {
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  int code;
};

TEST(KeyMapTest, QtKeysGiveTheVirtualKeyCodesTheHandlersCompare) {
  // The modifiers are part of the input because Qt reports the same key value for both digit
  // blocks: Key_5 with the keypad modifier gives 101, while a plain Key_7 gives 55. Keys such as
  // Home and Left keep their code on the keypad.
  const Qt::KeyboardModifiers none = Qt::NoModifier, pad = Qt::KeypadModifier, shift = Qt::ShiftModifier;
  // Qt names a key by the character it types, whereas the code belongs to the physical key. Shift
  // and 1 arrive as Key_Exclam and must still give 49, the code of Key_1; the colon gives 186 just
  // like the semicolon. Asterisk shows why the keypad has to be looked at first: it is 106 there,
  // but 56 with Shift on the main row.
  const KeyCase cases[] = {
      {Qt::Key_Backspace, none, 8},     {Qt::Key_Tab, none, 9},          {Qt::Key_Backtab, shift, 9},
      {Qt::Key_Return, none, 13},       {Qt::Key_Enter, pad, 13},        {Qt::Key_Escape, none, 27},
      {Qt::Key_Space, none, 32},        {Qt::Key_PageUp, none, 33},      {Qt::Key_PageDown, none, 34},
      {Qt::Key_End, none, 35},          {Qt::Key_Home, none, 36},        {Qt::Key_Left, none, 37},
      {Qt::Key_Up, none, 38},           {Qt::Key_Right, none, 39},       {Qt::Key_Down, none, 40},
      {Qt::Key_Insert, none, 45},       {Qt::Key_Delete, none, 46},      {Qt::Key_0, none, 48},
      {Qt::Key_1, none, 49},            {Qt::Key_7, none, 55},           {Qt::Key_9, none, 57},
      {Qt::Key_A, none, 65},            {Qt::Key_K, shift, 75},          {Qt::Key_Z, none, 90},
      {Qt::Key_F1, none, 112},          {Qt::Key_F12, none, 123},        {Qt::Key_Shift, shift, 16},
      {Qt::Key_Control, none, 17},      {Qt::Key_Alt, none, 18},
      // Punctuation, plain and as typed with Shift on a US layout.
      {Qt::Key_Semicolon, none, 186},   {Qt::Key_Colon, shift, 186},     {Qt::Key_Equal, none, 187},
      {Qt::Key_Plus, shift, 187},       {Qt::Key_Comma, none, 188},      {Qt::Key_Less, shift, 188},
      {Qt::Key_Minus, none, 189},       {Qt::Key_Underscore, shift, 189}, {Qt::Key_Period, none, 190},
      {Qt::Key_Greater, shift, 190},    {Qt::Key_Slash, none, 191},      {Qt::Key_Question, shift, 191},
      {Qt::Key_QuoteLeft, none, 192},   {Qt::Key_AsciiTilde, shift, 192}, {Qt::Key_BracketLeft, none, 219},
      {Qt::Key_BraceLeft, shift, 219},  {Qt::Key_Backslash, none, 220},  {Qt::Key_Bar, shift, 220},
      {Qt::Key_BracketRight, none, 221}, {Qt::Key_BraceRight, shift, 221}, {Qt::Key_Apostrophe, none, 222},
      {Qt::Key_QuoteDbl, shift, 222},
      // Shifted digits keep the digit key's code.
      {Qt::Key_Exclam, shift, 49},      {Qt::Key_At, shift, 50},         {Qt::Key_AsciiCircum, shift, 54},
      {Qt::Key_Ampersand, shift, 55},   {Qt::Key_Asterisk, shift, 56},   {Qt::Key_ParenLeft, shift, 57},
      {Qt::Key_ParenRight, shift, 48},
      // The numeric keypad.
      {Qt::Key_0, pad, 96},             {Qt::Key_5, pad, 101},           {Qt::Key_9, pad, 105},
      {Qt::Key_Asterisk, pad, 106},     {Qt::Key_Plus, pad, 107},        {Qt::Key_Minus, pad, 109},
      {Qt::Key_Period, pad, 110},       {Qt::Key_Comma, pad, 110},       {Qt::Key_Slash, pad, 111},
      {Qt::Key_Home, pad, 36},          {Qt::Key_Left, pad, 37},         {Qt::Key_Insert, pad, 45},
      {Qt::Key_Clear, pad, 12},
      // Keys without a code.
      {Qt::Key_Adiaeresis, none, 0},    {Qt::Key_unknown, none, 0},      {Qt::Key_VolumeUp, none, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(VirtualKeyOf(c.qtKey, c.modifiers), c.code) << "Qt key 0x" << std::hex << c.qtKey;
}

TEST(KeyMapTest, ModifiersGiveTheShiftBitSet) {
  // Shift adds 1, Control 2 and Alt 4, so Shift with Alt gives 5. The keypad and Meta modifiers
  // add nothing, and must not disturb the bits of the others: keypad with Control stays 2.
  const std::pair<Qt::KeyboardModifiers, int> cases[] = {
      {Qt::NoModifier, 0},
      {Qt::ShiftModifier, 1},
      {Qt::ControlModifier, 2},
      {Qt::AltModifier, 4},
      {Qt::ShiftModifier | Qt::AltModifier, 5},
      {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7},
      {Qt::KeypadModifier | Qt::MetaModifier, 0},
      {Qt::KeypadModifier | Qt::ControlModifier, 2},
  };
  for (const auto& [modifiers, mask] : cases) EXPECT_EQ(ShiftMaskOf(modifiers), mask) << modifiers.toInt();
}

// While a key is held, each repeat arrives as a release and a press, both marked as automatic.
// Forwarding those releases would tell the handlers the key went up while it is still down, so
// only the unmarked last one passes. Repeated presses do pass.
TEST(KeyMapTest, AHeldKeyGivesRepeatedKeyDownsAndOneKeyUp) {
  // What the window system delivers for a key held through two repeats.
  const QKeyEvent events[] = {
      {QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q", false},
      {QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, "q", true},
      {QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q", true},
      {QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, "q", true},
      {QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q", true},
      {QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, "q", false},
  };
  // Keeps the event type beside the code, since presses and releases of one key give the same code
  // and could not be told apart otherwise.
  std::vector<std::pair<QEvent::Type, int>> forwarded;
  for (const QKeyEvent& e : events)
    if (auto stroke = KeyStrokeOf(e)) forwarded.emplace_back(e.type(), stroke->keyCode);
  // Six events go in and four come out, as the two repeat releases are dropped; 81 is the code of
  // Q.
  const std::vector<std::pair<QEvent::Type, int>> expected = {
      {QEvent::KeyPress, 81}, {QEvent::KeyPress, 81}, {QEvent::KeyPress, 81}, {QEvent::KeyRelease, 81}};
  EXPECT_EQ(forwarded, expected);
}

TEST(KeyMapTest, KeyStrokeCarriesCodeAndShiftOrNothingForUnknownKeys) {
  EXPECT_EQ(KeyStrokeOf(QKeyEvent(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!")), (KeyStroke{49, 1}));
  // The keypad modifier has its effect on the code, 101 instead of 53, and leaves no trace in the
  // mask, where only Control's 2 remains.
  EXPECT_EQ(KeyStrokeOf(QKeyEvent(QEvent::KeyRelease, Qt::Key_5, Qt::KeypadModifier | Qt::ControlModifier)),
            (KeyStroke{101, 2}));
  EXPECT_EQ(KeyStrokeOf(QKeyEvent(QEvent::KeyRelease, Qt::Key_Semicolon, Qt::NoModifier, ";")), (KeyStroke{186, 0}));
  // A key without a code yields an empty optional, not a stroke with code 0, so a caller has
  // nothing to forward.
  EXPECT_FALSE(KeyStrokeOf(QKeyEvent(QEvent::KeyPress, Qt::Key_VolumeDown, Qt::NoModifier)).has_value());
}

}  // namespace
}  // namespace lor
