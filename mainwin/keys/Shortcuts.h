#pragma once
// Shortcut keys of the main window: a released key (Windows virtual-key
// code) becomes the toolbar key its button stands for, sent through the
// toolbar dispatcher as if the button had been clicked.
#include <string>

namespace lor {

// While the first voice is numbered.
void 快捷键(int keyCode);
// While the first voice is a staff.
void 五线谱快捷键(int keyCode);
// Releases the pressed octave buttons, then the pressed duration-line buttons.
void 还原高低钮();
void 还原时间钮();

// The keys that arm toolbar key `toolKey` in the numbered map, or in the
// staff map, as printed on the keyboard ("1 A"); empty when none does.
std::string ShortcutKeyNames(int toolKey);
std::string StaffShortcutKeyNames(int toolKey);

// Each program defines these: lornum/ui/ShortcutMapChoice.cpp, lorstaff/ui/ShortcutMapChoice.cpp.
// Sends a released key through the program's shortcut map.
void RouteShortcutKey(int keyCode);
// The keys a tool button's tooltip names for toolbar key `toolKey`.
std::string ToolShortcutKeyNames(int toolKey);

// The window's KeyUp: shortcuts fire only without Shift, Ctrl or Alt and
// outside computer-keyboard entry.
void MainWindowKeyUp(int keyCode, int shift);

}  // namespace lor
