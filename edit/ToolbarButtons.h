// The engine's record of the Toolbar1 buttons: which are pressed and which
// are enabled. The dispatcher refuses a key whose button is disabled, so a
// shortcut cannot do what the window lock forbids. Every change is passed
// on to the main window (EditorUi).
#pragma once

#include <optional>
#include <string>

namespace lor {

// Keys -19..87 and 96..340 have a button (Lorstaff's Toolbar1(30) and
// Toolbar1(31) hold -19..0; Lornum's window has none for them).
bool ToolbarKeyHasButton(int key);

// Key number of a key text: "a" followed by an optionally signed decimal
// number, rounded half to even; nothing for any other text.
std::optional<int> ToolbarKeyNumber(const std::string& key);

void SetToolbarButtonPressed(int key, bool pressed);
bool ToolbarButtonPressed(int key);
void SetToolbarButtonEnabled(int key, bool enabled);
bool ToolbarButtonEnabled(int key);
void SetMenuEnabled(const std::string& menu, bool enabled);

// No button pressed; all enabled except pause (a5), back (a6), undo (a53)
// and redo (a54), as a fresh main window shows them.
void ResetToolbarButtons();

}  // namespace lor
