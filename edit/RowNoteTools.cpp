#include "edit/RowNoteTools.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/DurationTools.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/PlaceContext.h"
#include "edit/StaffNoteEntry.h"
#include "edit/ToolbarCommand.h"
#include "edit/ToolbarFrame.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr int kRestDegree = 128;
// The plain cursor: the percussion note tool has it, and no degree.
constexpr int kPlainCursor = 120;
constexpr int kStaffValueToolbar = 30, kDegreeToolbar = 1;

bool IsDegree(int degree) {
  for (int bit = 1; bit <= 64; bit <<= 1)
    if (degree == bit) return true;
  return false;
}

// The degree takes the value the duration lines show: a staff value is the
// staff row's own and leaves the lines as the user set them.
void ArmNumberedNote(int degree) { ToolbarCommand(NoteKeyOfDegree(degree), kDegreeToolbar); }

}  // namespace

void ArmStaffNoteOfValue(int valueCode, int noteKind) {
  if (const int key = StaffValueKeyOf(valueCode)) {
    ToolbarCommand("a" + std::to_string(key), kStaffValueToolbar);
  } else {
    // A dotted half of the duration lines has no staff-value button.
    SelectDurationTool(-1);
    CurrentValueCode = valueCode;
  }
  CurrentNoteKind = noteKind;
}

int WorkingRow() { return GridRowOfDisplayRow(KeyboardCursor.EntryCursorRow); }

bool IsStaffRowAt(float y) {
  const std::optional<std::int32_t> displayRow = YToRow(Settings.Int(si::FirstShownRow), y);
  return IsStaffLine(displayRow ? GridRowOfDisplayRow(*displayRow) : WorkingRow()) != 0;
}

void FitNoteToolToRow(int row) {
  const bool staffRow = IsStaffLine(row) != 0;
  CallUi(EditorUi.ShowNoteToolsOfRow, staffRow);
  if (Settings.Int(si::LineToolMode) != 0 || AnyTwoClickMode()) return;
  if (CurrentTool == kNoteTool && staffRow && CursorId != kPlainCursor) {
    ArmStaffNoteOfValue(CurrentValueCode, CurrentDegree >= kRestDegree ? kNoteKindRest : kNoteKindNote);
  } else if (CurrentTool == kStaffNoteTool && !staffRow) {
    const int degree = CurrentNoteKind == kNoteKindRest ? kRestDegree : IsDegree(CurrentDegree) ? CurrentDegree : 1;
    ArmNumberedNote(degree);
  }
}

}  // namespace lor
