// Lornum's shortcut map at key release (Form1 KeyUp): the staff map while
// the first voice is a staff, the numbered map otherwise. Tooltips name the
// numbered map's keys.
#include "core/Helpers.h"
#include "mainwin/keys/Shortcuts.h"

namespace lor {

void RouteShortcutKey(int keyCode) {
  if (IsStaffLine(0) != 0) {
    五线谱快捷键(keyCode);
  } else {
    快捷键(keyCode);
  }
}

std::string ToolShortcutKeyNames(int toolKey) { return ShortcutKeyNames(toolKey); }

}  // namespace lor
