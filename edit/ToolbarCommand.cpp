/*
 * Connects the undo code, page redraw and bar check to the editor by assigning their hooks, then
 * lets grouping and live entry install their own. Until this has run, those hooks do not lead
 * here.
 */
#include "edit/ToolbarCommand.h"

#include <array>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/BlockEdit.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/Grouping.h"
#include "edit/KeyBranches.h"
#include "edit/LiveEntry.h"
#include "edit/PaletteTables.h"
#include "edit/StatusBar.h"
#include "edit/ToolbarButtons.h"
#include "edit/UndoCommands.h"
#include "marks/MarksHooks.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"

namespace lor {

void InstallEditorHooks() {
  Hooks.SetUndoRedoEnabled = [](bool undo, bool redo) { ShowUndoRedoEnabled(undo, redo); };
  UpdateStatusBar = WriteStatusPanels;
  // EditorUi.SetStatusText is read at each call, so the window may supply its callback after this
  // hook is installed.
  MarksHooks.ShowStatusText = [](int panel, const std::string& text) { CallUi(EditorUi.SetStatusText, panel, text); };
  MarksHooks.BeginUndoStep = BeginUndoStep;
  InstallGroupingHooks();
  InstallLiveEntryHooks();
}

}  // namespace lor
