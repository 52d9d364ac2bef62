// Lorstaff's shortcut map at key release (Form1 KeyUp) and note-value steps
// of the right button (Form1 MouseUp): always the staff ones, whatever the
// first voice's notation; tooltips name its keys.
#include "mainwin/NoteValueStepping.h"
#include "mainwin/keys/Shortcuts.h"

namespace lor {

void RouteShortcutKey(int keyCode) { 五线谱快捷键(keyCode); }

std::string ToolShortcutKeyNames(int toolKey) { return StaffShortcutKeyNames(toolKey); }

void StepNoteValueOnRightClick(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                               const PointerMove& pointerMove) {
  CycleStaffDuration(step, toolbarIndex, button, shift, x, y, pointerMove);
}

}  // namespace lor
