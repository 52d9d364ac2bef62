// Lornum's shortcut map at key release (Form1 KeyUp) and note-value steps
// of the right button: the staff ones on a staff row, the numbered ones on
// a numbered row, the row under the pointer (the row worked on when the
// pointer is over none). Tooltips name the numbered map's keys.
#include "core/Settings.h"
#include "edit/RowNoteTools.h"
#include "mainwin/NoteValueStepping.h"
#include "mainwin/keys/Shortcuts.h"

namespace lor {

void RouteShortcutKey(int keyCode) {
  if (IsStaffRowAt(Settings[si::PointerScreenPos])) {
    五线谱快捷键(keyCode);
  } else {
    快捷键(keyCode);
  }
}

std::string ToolShortcutKeyNames(int toolKey) { return ShortcutKeyNames(toolKey); }

void StepNoteValueOnRightClick(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                               const PointerMove& pointerMove) {
  if (IsStaffRowAt(y)) {
    CycleStaffDuration(step, toolbarIndex, button, shift, x, y, pointerMove);
  } else {
    CycleNumberedDuration(step, toolbarIndex, button, shift, x, y, pointerMove);
  }
}

}  // namespace lor
