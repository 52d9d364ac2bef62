/*
 * Takes one toolbar key from its text to its effect. A key that is unreadable or disabled stops at
 * once; a tool key first releases the other tool buttons and cancels pending modes. Then a palette
 * tool is armed, the program's own branch runs and the tool may be recorded. The steps share their
 * state through Settings and the current tool variables, so their order matters.
 */
#include "edit/ToolbarFrame.h"

#include <optional>

#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/PaletteTables.h"
#include "edit/ToolbarButtons.h"
#include "edit/UndoCommands.h"
#include "render/RedrawState.h"

namespace lor {

namespace {

void ReleaseToolButtons(int key, const ToolbarEdition& edition) {
  for (int i = edition.firstReleasedKey; i <= kLastPaletteKey; ++i) {
    if (i >= 88 && i <= 100) continue;
    if (i != key && !edition.keepsOwnState(i) && ToolbarButtonPressed(i)) SetToolbarButtonPressed(i, false);
  }
}

void CancelPendingTools() {
  for (int index : {si::CopyMode, si::ManualGroupMode, si::CopyVoiceScope, si::PasteMode, 989, 985, 987, 983})
    Settings[index] = 0;
  // A two-click mark whose first click is made holds a half-made mark in
  // the newest undo step.
  for (int index : {si::SlurMode, si::VoltaMode, si::HairpinMode, si::TupletMode, si::TieMode}) {
    // Mode 1 means the first click is made, so its step is undone; mode 2 is only armed and just
    // needs clearing.
    if (Settings.Int(index) == 1) Undo();
    Settings[index] = 0;
  }
}

}  // namespace

// The note key of a degree, for the history of keyboard entry and of si.
const char* NoteKeyOfDegree(int degree) {
  switch (degree) {
    // Degree 0 shares the key of degree 1, while 128, the rest, falls to the default.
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

void RunToolbarFrame(const std::string& key, int toolbarIndex, const ToolbarEdition& edition) {
  const std::optional<int> number = ToolbarKeyNumber(key);
  if (!number) return;
  const int n = *number;
  if (!ToolbarButtonEnabled(n)) return;

  if (!edition.isCommandKey(n)) {
    ReleaseToolButtons(n, edition);
    if (n != 85 && edition.hasToolbar(toolbarIndex)) SetToolbarButtonPressed(n, true);
    // Comes before runBranch, or a mode armed by the branch would be cleared again.
    CancelPendingTools();
  }

  if ((n >= kFirstPaletteKey && n <= kLastPaletteKey) || n == 76 || n == 77) {
    Settings[si::LineToolMode] = 0;
    CurrentTool = PaletteToolOfKey(n);
    CursorId = PaletteCursorGlyph(n);
  }

  edition.runBranch(n);

  // Tested after the branch, which may change these values. Key 30 is recorded only when tool 1 is
  // armed.
  const bool record = (Settings.Int(si::CommandIssued) == 0 && Settings.Int(si::LineToolMode) == 0 && n != 30) ||
                      (n == 30 && CurrentTool == 1);
  if (record) {
    ToolHistory = ToolRecord{key, CurrentTool, CursorId, Settings.Int(si::LineToolMode)};
    // Keys 20 and 30 are stored as the note key of the current degree: degree 4 gives "a33".
    if (n == 20 || n == 30) ToolHistory.Key = NoteKeyOfDegree(CurrentDegree);
    if (n == 20) SetCursorHotSpot();
  }
  // Cleared last, so one command does not keep the next key out of the history.
  Settings[si::CommandIssued] = 0;
}

}  // namespace lor
