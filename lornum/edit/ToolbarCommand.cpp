// Lornum's toolbar dispatcher (ToolbarCommand): the radio group of the tool
// buttons, the cancelling of half-made tools, the key branches and the tool
// history.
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
#include "lornum/edit/ToolbarCommand.h"
#include "marks/MarksHooks.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"

namespace lor::lornum {

namespace {

// Buttons that latch on their own and are left alone by the radio group:
// octave, duration-line and mode buttons.
bool KeepsOwnState(int key) {
  return key == 10 || (key >= 20 && key <= 23) || (key >= 55 && key <= 59) || key == 67 || key == 68 ||
         (key >= 82 && key <= 86);
}

void ReleaseToolButtons(int key) {
  auto release = [key](int i) {
    if (i != key && !KeepsOwnState(i) && ToolbarButtonPressed(i)) SetToolbarButtonPressed(i, false);
  };
  for (int i = 10; i <= 87; ++i) release(i);
  for (int i = 101; i <= 340; ++i) release(i);
}

void CancelPendingTools() {
  for (int index : {si::CopyMode, si::ManualGroupMode, si::CopyVoiceScope, si::PasteMode, 989, 985, 987, 983})
    Settings[index] = 0;
  // A two-click mark whose first click is made holds a half-made mark in
  // the newest undo step.
  for (int index : {si::SlurMode, si::VoltaMode, si::HairpinMode, si::TupletMode, si::TieMode}) {
    if (Settings.Int(index) == 1) Undo();
    Settings[index] = 0;
  }
}

// The note key of a degree, for the history of keyboard entry and of si.
const char* NoteKeyOfDegree(int degree) {
  switch (degree) {
    case 0:
    case 1: return "a31";
    case 2: return "a32";
    case 4: return "a33";
    case 8: return "a34";
    case 16: return "a35";
    case 32: return "a36";
    case 64: return "a30";
    default: return "a37";
  }
}

void RunBranch(int key) {
  RunFileAndPlayKey(key) || RunEntryModeKey(key) || RunUndoKey(key) || RunOctaveKey(key) || RunDurationKey(key) ||
      RunLyricKey(key) || RunBlockKey(key) || RunPaletteGroupKey(key) || RunSymbolKey(key);
}

}  // namespace

bool IsModeOrCommandKey(int key) {
  return (key >= 1 && key <= 10) || (key >= 19 && key <= 24) || key == 48 || (key >= 53 && key <= 56) || key == 58 ||
         key == 59 || key == 67 || key == 68 || key == 72 || key == 82 || key == 83 || key == 84 ||
         (key >= 96 && key <= 100) || (key >= -16 && key <= -10);
}

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

void ToolbarCommand(const std::string& key, int toolbarIndex) {
  const std::optional<int> number = ToolbarKeyNumber(key);
  if (!number) return;
  const int n = *number;
  if (!ToolbarButtonEnabled(n)) return;

  if (!IsModeOrCommandKey(n)) {
    ReleaseToolButtons(n);
    // Toolbars 30..32 are the staff edition's; this window has no button
    // to press for their keys.
    if (n != 85 && toolbarIndex >= 0 && toolbarIndex <= 14) SetToolbarButtonPressed(n, true);
    CancelPendingTools();
  }

  if ((n >= 101 && n <= 340) || n == 76 || n == 77) {
    Settings[si::LineToolMode] = 0;
    CurrentTool = 900 + n;
    CursorId = PaletteCursorGlyph(n);
  }

  RunBranch(n);

  const bool record = (Settings.Int(si::CommandIssued) == 0 && Settings.Int(si::LineToolMode) == 0 && n != 30) ||
                      (n == 30 && CurrentTool == 1);
  if (record) {
    ToolHistory = ToolRecord{key, CurrentTool, CursorId, Settings.Int(si::LineToolMode)};
    if (n == 20 || n == 30) ToolHistory.Key = NoteKeyOfDegree(CurrentDegree);
    if (n == 20) SetCursorHotSpot();
  }
  Settings[si::CommandIssued] = 0;
}

}  // namespace lor
