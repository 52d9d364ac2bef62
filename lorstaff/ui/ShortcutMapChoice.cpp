// Lorstaff's shortcut map at key release (Form1 KeyUp): always the staff
// map, whatever the first voice's notation; tooltips name its keys.
#include "mainwin/keys/Shortcuts.h"

namespace lor {

void RouteShortcutKey(int keyCode) { 五线谱快捷键(keyCode); }

std::string ToolShortcutKeyNames(int toolKey) { return StaffShortcutKeyNames(toolKey); }

}  // namespace lor
