// Lornum's shortcut map at key release (Form1 KeyUp) and note-value steps
// of the right button: the staff ones while the first voice is a staff,
// the numbered ones otherwise. Tooltips name the numbered map's keys.
#include "core/Helpers.h"
#include "mainwin/NoteValueStepping.h"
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

void StepNoteValueOnRightClick(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                               const PointerMove& pointerMove) {
  if (IsStaffLine(0) != 0) {
    CycleStaffDuration(step, toolbarIndex, button, shift, x, y, pointerMove);
  } else {
    CycleNumberedDuration(step, toolbarIndex, button, shift, x, y, pointerMove);
  }
}

}  // namespace lor
