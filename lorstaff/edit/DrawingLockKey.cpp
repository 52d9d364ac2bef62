// Key a86: the drawing lock. The editor is locked while the line and arc
// toolbar (Toolbar3) is out; a85 and a86 stay usable to end it.
#include "core/Settings.h"
#include "edit/EditorUi.h"
#include "edit/InputLock.h"
#include "edit/ToolbarButtons.h"
#include "lorstaff/edit/StaffKeyBranches.h"
#include "render/RedrawPage.h"

namespace lor::lorstaff {

bool RunDrawingLockKey(int key) {
  if (key != 86) return false;
  Settings.Toggle(si::InputLocked);
  if (Settings.Int(si::InputLocked) == 1) {
    EnterKeyboardInputLock();
    CallUi(EditorUi.ShowDrawingToolbar, true);
    SetToolbarButtonEnabled(85, true);
    SetToolbarButtonEnabled(86, true);
  } else {
    LeaveKeyboardInputLock();
    SetToolbarButtonEnabled(3, true);
    SetToolbarButtonEnabled(4, true);
    SetToolbarButtonEnabled(5, false);
    SetToolbarButtonEnabled(6, false);
    CallUi(EditorUi.ShowDrawingToolbar, false);
  }
  RedrawPage(0);
  return true;
}

}  // namespace lor::lorstaff
