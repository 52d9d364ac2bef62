// Lorstaff's shortcut map at key release (Form1 KeyUp) and note-value steps
// of the right button (Form1 MouseUp): always the staff ones, whatever the
// first voice's notation; tooltips name its keys. The grave key is the
// rest: on a staff a staff rest of the value armed, as the rest kind's
// button gives, on a numbered row the numbered rest.
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/RowNoteTools.h"
#include "edit/StaffNoteEntry.h"
#include "lorstaff/ui/NoteKindChoice.h"
#include "mainwin/MainWindow.h"
#include "mainwin/NoteValueStepping.h"
#include "mainwin/keys/Shortcuts.h"

namespace lor {

namespace {

constexpr int kGraveKey = 192;

}  // namespace

void RouteShortcutKey(int keyCode) {
  if (keyCode == kGraveKey && IsStaffRowAt(Settings[si::PointerScreenPos])) {
    ArmStaffNoteOfValue(CurrentValueCode, kNoteKindRest);
    if (MainFormExists()) lorstaff::SelectNoteKind(MainForm(), kNoteKindRest);
    return;
  }
  五线谱快捷键(keyCode);
}

std::string ToolShortcutKeyNames(int toolKey) { return StaffShortcutKeyNames(toolKey); }

void StepNoteValueOnRightClick(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                               const PointerMove& pointerMove) {
  CycleStaffDuration(step, toolbarIndex, button, shift, x, y, pointerMove);
}

}  // namespace lor
