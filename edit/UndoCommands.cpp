#include "edit/UndoCommands.h"

#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/KeyBranches.h"
#include "edit/ToolbarButtons.h"

namespace lor {

void ShowUndoRedoEnabled(bool undo, bool redo) {
  SetToolbarButtonEnabled(53, undo);
  SetMenuEnabled("undofh", undo);
  SetToolbarButtonEnabled(54, redo);
  SetMenuEnabled("redofh", redo);
}

namespace {

// A two-click mark whose first click is taken back starts again with its
// next click.
void RearmHalfFinishedMarks() {
  for (int mode : {si::TupletMode, si::SlurMode, si::VoltaMode, si::HairpinMode, si::TieMode})
    if (Settings.Int(mode) == 1) Settings[mode] = 2;
  for (int tool = 30; tool <= 40; ++tool)
    if (Settings.Int(si::CurveToolState + tool) == 1) Settings[si::CurveToolState + tool] = 2;
}

}  // namespace

// An empty step (an edit that changed nothing) does not stop undo: the
// core's rings pass over it to the step below.
void Undo() {
  if (!UndoLastStep()) return;
  // Notes taken back from live entry give their place to the next ones.
  if (const auto& cursor = LastUndoneStep().cursorBefore) {
    KeyboardCursor.EntryCursorColumn = cursor->first;
    KeyboardCursor.EntryCursorRow = cursor->second;
  }
  RearmHalfFinishedMarks();
  ShowUndoRedoEnabled(CanUndo(), CanRedo());
}

void Redo() {
  if (!RedoNextStep()) return;
  ShowUndoRedoEnabled(CanUndo(), CanRedo());
}

void ResetInsertMode() {
  if (Settings.Int(si::InsertMode) != 1) return;
  Settings[si::InsertMode] = 0;
  SetToolbarButtonPressed(57, false);
}

bool RunUndoKey(int key) {
  if (key != 53 && key != 54) return false;
  Settings[si::CommandIssued] = 1;
  if (key == 53) Undo();
  else Redo();
  return true;
}

}  // namespace lor
