// Undo and redo as the keys a53 / a54, the edit menus and a double click
// run them, on the core's step rings (core/Undo.h, which also opens the
// steps: BeginUndoStep).
#pragma once

namespace lor {

// Puts back the cells of the newest step that holds records and makes it
// redoable; nothing when no such step is left above the ring's floor.
void Undo();
// Re-applies the step undone last; nothing when there is none.
void Redo();
// Insert mode off, with its button a57 released; nothing when it is off.
void ResetInsertMode();

// Enables or disables undo (a53, undofh) and redo (a54, redofh).
void ShowUndoRedoEnabled(bool undo, bool redo);

}  // namespace lor
