// Keys a20 (computer-keyboard entry), a84 (MIDI-keyboard entry), a85 (drag
// mode) and a86 (symbol library).
#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/InputLock.h"
#include "edit/KeyBranches.h"
#include "edit/LiveEntry.h"
#include "edit/PaletteTables.h"
#include "edit/ToolbarButtons.h"
#include "edit/UndoCommands.h"
#include "marks/KeyTables.h"
#include "platform/MidiIn.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

bool RowZeroIsStaff() { return IsStaffLine(0) != 0; }

void StartLiveEntry(int ownKey) {
  // Live entry takes over from the numbered input method.
  if (NumberedInputOn == 1) {
    NumberedInputOn = 0;
  } else {
    CallUi(EditorUi.FocusEntrySlider);
  }
  CallUi(EditorUi.SetSpeedSliderEnabled, false);
  // Entry starts where the user put the entry cursor (a click on the score
  // or the cursor keys); a score never clicked starts at its first column.
  if (KeyboardCursor.EntryCursorColumn < FirstNoteColumn) KeyboardCursor = EntryCursor{FirstNoteColumn + 1, 0};
  KeepEntryCursorInGrid();
  EnterKeyboardInputLock();
  SetToolbarButtonEnabled(ownKey, true);
}

void EndLiveEntry() {
  CallUi(EditorUi.SetSpeedSliderEnabled, true);
  CallUi(EditorUi.FocusEntrySlider);
  LeaveKeyboardInputLock();
  // The notes entered are steps of their own: undo reflects them, not the
  // state from before the entry.
  ShowUndoRedoEnabled(CanUndo(), CanRedo());
  SetToolbarButtonEnabled(3, true);
  SetToolbarButtonEnabled(4, true);
  SetToolbarButtonEnabled(5, false);
  SetToolbarButtonEnabled(6, false);
}

void ComputerKeyboardEntry() {
  Settings.Toggle(si::PcKeyboardEntry);
  if (Settings.Int(si::PcKeyboardEntry) == 1) {
    StartLiveEntry(20);
    Settings[si::KeyboardWindowActive] = 1;
    if (RowZeroIsStaff() && ScoreGrid.InRange(FirstColumn, 5, 0)) {
      const int sharps = ScoreGrid.Get(FirstColumn, 5, 0).AccidentalCode;
      Settings[si::KeyTonic] = static_cast<float>(TonicFromKeySharps(sharps).value_or(0));
    }
    CallUi(EditorUi.LoadKeyboardWindowHidden);
    CallUi(EditorUi.ShowEntryCursor, true);
    if (!RowZeroIsStaff()) Settings[si::PureNotes] = 1;
  } else {
    EndLiveEntry();
    CallUi(EditorUi.ShowEntryCursor, false);
    CallUi(EditorUi.UnloadKeyboardWindow);
    Settings[si::KeyboardWindowActive] = 0;
    if (!RowZeroIsStaff()) Settings[si::PureNotes] = 0;
  }
  RedrawPage(0);
}

void MidiKeyboardEntry() {
  Settings.Toggle(si::MidiKeyboardEntry);
  if (Settings.Int(si::MidiKeyboardEntry) == 1) {
    StartLiveEntry(84);
    InitLiveEntry();
    // Loading the hidden MIDI control window opens the input (asking for a
    // port when none is saved); without the window it is opened directly.
    if (EditorUi.LoadMidiInWindowHidden) {
      EditorUi.LoadMidiInWindowHidden();
    } else {
      OpenMidiPorts();
    }
    CallUi(EditorUi.LoadKeyboardWindowHidden);
    CallUi(EditorUi.ShowEntryCursor, true);
  } else {
    EndLiveEntry();
    midiInClose();
    SetToolbarButtonPressed(84, false);
    CallUi(EditorUi.UnloadMidiInWindow);
    CallUi(EditorUi.UnloadKeyboardWindow);
    CallUi(EditorUi.ShowEntryCursor, false);
  }
}

void DragMode() {
  Settings.Toggle(si::InputLocked);
  if (Settings.Int(si::InputLocked) == 1) {
    EnterKeyboardInputLock();
    SetToolbarButtonEnabled(85, true);
    InputLockSaved = DragModeSaved{CursorId, Settings[si::SavedCursorId]};
    CursorId = 120;
    Settings[si::SavedCursorId] = 89;
  } else {
    LeaveKeyboardInputLock();
    SetToolbarButtonEnabled(3, true);
    SetToolbarButtonEnabled(4, true);
    SetToolbarButtonEnabled(5, false);
    SetToolbarButtonEnabled(6, false);
    CursorId = InputLockSaved.Cursor;
    Settings[si::SavedCursorId] = InputLockSaved.SavedCursor;
  }
}

void SwitchSymbolLibrary() {
  Settings.Toggle(si::WesternPalette);
  const bool western = Settings.Int(si::WesternPalette) == 1;
  SetToolbarButtonPressed(86, western);
  CallUi(EditorUi.ShowSymbolLibrary, western);
  ShowPaletteGroupTooltips(western);
}

}  // namespace

bool RunEntryModeKey(int key) {
  switch (key) {
    case 20: ComputerKeyboardEntry(); return true;
    case 84: MidiKeyboardEntry(); return true;
    case 85: DragMode(); return true;
    case 86: SwitchSymbolLibrary(); return true;
    default: return false;
  }
}

}  // namespace lor
