// The one dispatcher of toolbar keys "a" & n: every button, shortcut and
// mouse gesture that stands for a button goes through it.
#pragma once

#include <string>

namespace lor {

// Each program defines this: lornum/edit/ToolbarCommand.cpp, lorstaff/edit/ToolbarCommand.cpp.
// Runs the key as if its button on Toolbar1(toolbarIndex) was clicked:
// keeps the tool buttons one radio group, cancels half-made region and
// two-click tools, runs the key's own branch and remembers the last armed
// tool. A key whose button is disabled (the window lock) does nothing.
void ToolbarCommand(const std::string& key, int toolbarIndex);

// Connects the core's undo buttons, the page redraw's status bar and the
// bar check's status text and undo step to the editor. Run once at start.
void InstallEditorHooks();

}  // namespace lor
