// Lornum's main window at load (Form1 Load): the note tool it arms, and no
// control to hide.
#include "core/Helpers.h"
#include "edit/RowNoteTools.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"

namespace lor {

void MainWindow::ArmStartingTool() {
  // The note tool with mi and a quarter is armed for a numbered first voice.
  if (IsStaffLine(0) == 0) ToolbarCommand("a33", 1);
  // The note tools of the row the entry cursor stands on are shown.
  FitNoteToolToRow(WorkingRow());
}

// Lornum's window uses every control it builds.
void MainWindow::HideUnusedControls() {}

}  // namespace lor
