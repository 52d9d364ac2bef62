// Lornum's main window at load (Form1 Load): the note tool it arms, and no
// control to hide.
#include "core/Helpers.h"
#include "edit/DurationTools.h"
#include "edit/EditorState.h"
#include "edit/RowNoteTools.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"

namespace lor {

namespace {

constexpr int kQuarterValue = 12;

}  // namespace

void MainWindow::ArmStartingTool() {
  // A score starts with quarters, no duration line down, and the note tool
  // with mi armed for a numbered first voice.
  ShowDurationLineOfValue(kQuarterValue);
  CurrentValueCode = kQuarterValue;
  if (IsStaffLine(0) == 0) ToolbarCommand("a33", 1);
  // The note tools of the row the entry cursor stands on are shown.
  FitNoteToolToRow(WorkingRow());
}

// Lornum's window uses every control it builds.
void MainWindow::HideUnusedControls() {}

}  // namespace lor
