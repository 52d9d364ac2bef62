/*
 * Keeps a pressed and an enabled flag for each toolbar key in one static table and passes each
 * change to the window once it has supplied the callback. The public functions test
 * ToolbarKeyHasButton before they touch the table, so setting a key without a button does nothing.
 */
#include "edit/ToolbarButtons.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "edit/EditorUi.h"

namespace lor {

namespace {

constexpr int kFirstKey = -19;
constexpr int kLastKey = 340;

struct ButtonState {
  bool pressed = false;
  bool enabled = true;
};

using ButtonTable = std::array<ButtonState, kLastKey - kFirstKey + 1>;

ButtonTable& Buttons() {
  // Every entry is set in a loop: GCC 12 at -O2 folds a brace-initialised
  // table of these into one that leaves most buttons disabled.
  static ButtonTable buttons = [] {
    ButtonTable b;
    for (ButtonState& state : b) state = ButtonState{false, true};
    for (int key : {5, 6, 53, 54}) b[static_cast<std::size_t>(key - kFirstKey)].enabled = false;
    return b;
  }();
  return buttons;
}

// Makes no range check: the key must lie in -19..340. Key -19 is entry 0 and key 5 is entry 24.
ButtonState& Button(int key) { return Buttons()[static_cast<std::size_t>(key - kFirstKey)]; }

}  // namespace

// Keys 88..95 have no button but still take up table entries, which keeps the index a plain
// offset.
bool ToolbarKeyHasButton(int key) { return (key >= kFirstKey && key <= 87) || (key >= 96 && key <= kLastKey); }

std::optional<int> ToolbarKeyNumber(const std::string& key) {
  if (key.size() < 2) return std::nullopt;
  const std::string number = key.substr(1);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // The number must reach the end of the text, so "a12x" gives nothing, as does a value that
  // overflows.
  if (end != number.c_str() + number.size() || errno != 0 || !std::isfinite(value)) return std::nullopt;
  // This bound keeps the conversion to int below within range.
  if (std::fabs(value) > 1e6) return std::nullopt;
  return static_cast<int>(std::nearbyint(value));
}

void SetToolbarButtonPressed(int key, bool pressed) {
  if (!ToolbarKeyHasButton(key)) return;
  Button(key).pressed = pressed;
  if (EditorUi.SetButtonPressed) EditorUi.SetButtonPressed(key, pressed);
}

bool ToolbarButtonPressed(int key) { return ToolbarKeyHasButton(key) && Button(key).pressed; }

void SetToolbarButtonEnabled(int key, bool enabled) {
  if (!ToolbarKeyHasButton(key)) return;
  Button(key).enabled = enabled;
  if (EditorUi.SetButtonEnabled) EditorUi.SetButtonEnabled(key, enabled);
}

// A key without a button counts as enabled, so RunToolbarFrame does not refuse it.
bool ToolbarButtonEnabled(int key) { return !ToolbarKeyHasButton(key) || Button(key).enabled; }

void SetMenuEnabled(const std::string& menu, bool enabled) {
  if (EditorUi.SetMenuEnabled) EditorUi.SetMenuEnabled(menu, enabled);
}

void ResetToolbarButtons() {
  for (int key = kFirstKey; key <= kLastKey; ++key) {
    if (!ToolbarKeyHasButton(key)) continue;
    SetToolbarButtonPressed(key, false);
    // The same four keys start disabled in Buttons(); the two lists must agree.
    SetToolbarButtonEnabled(key, !(key == 5 || key == 6 || key == 53 || key == 54));
  }
}

}  // namespace lor
