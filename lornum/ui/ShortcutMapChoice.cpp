// Lornum's shortcut map at key release (Form1 KeyUp) and note-value steps
// of the right button: the staff ones on a staff row, the numbered ones on
// a numbered row, the row under the pointer (the row worked on when the
// pointer is over none). Tooltips name the numbered map's keys.
#include <optional>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "edit/RowNoteTools.h"
#include "mainwin/NoteValueStepping.h"
#include "mainwin/keys/Shortcuts.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

bool StaffRowAt(float y) {
  const std::optional<std::int32_t> displayRow = YToRow(Settings.Int(si::FirstShownRow), y);
  return IsStaffLine(displayRow ? GridRowOfDisplayRow(*displayRow) : WorkingRow()) != 0;
}

}  // namespace

void RouteShortcutKey(int keyCode) {
  if (StaffRowAt(Settings[si::PointerScreenPos])) {
    五线谱快捷键(keyCode);
  } else {
    快捷键(keyCode);
  }
}

std::string ToolShortcutKeyNames(int toolKey) { return ShortcutKeyNames(toolKey); }

void StepNoteValueOnRightClick(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                               const PointerMove& pointerMove) {
  if (StaffRowAt(y)) {
    CycleStaffDuration(step, toolbarIndex, button, shift, x, y, pointerMove);
  } else {
    CycleNumberedDuration(step, toolbarIndex, button, shift, x, y, pointerMove);
  }
}

}  // namespace lor
