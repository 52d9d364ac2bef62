// What the editing engine asks of the main window: toolbar buttons, menus,
// status panels, the live-entry windows, the dialogs of the tool keys, the
// lyric boxes and the tool cursor. The main window installs these at
// start; an entry left empty is skipped, so the engine also runs without
// a window.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace lor {

struct EditorUiHooks {
  // Button "a" & key of Toolbar1: pressed look and enabled state. The
  // engine keeps the state itself (edit/ToolbarButtons.h) and forwards it.
  std::function<void(int key, bool pressed)> SetButtonPressed;
  std::function<void(int key, bool enabled)> SetButtonEnabled;
  // Top menus "m1", "m3", "M4", "XXSZ", "xtxx", "nxzh", "AXBZ" and the
  // edit menus "undofh", "redofh".
  std::function<void(const std::string& menu, bool enabled)> SetMenuEnabled;
  // Text of StatusBar1 panel 1..6.
  std::function<void(int panel, const std::string& text)> SetStatusText;
  // Maximum of the page scroll bar VScroll1.
  std::function<int()> RowScrollMax;

  // Live entry: the speed slider, the focus holder, the entry-cursor
  // toolbar with its "V" mark, the hidden keyboard and MIDI-in windows.
  std::function<void(bool enabled)> SetSpeedSliderEnabled;
  std::function<void()> FocusEntrySlider;
  std::function<void(bool shown)> ShowEntryCursor;
  std::function<void()> LoadKeyboardWindowHidden;
  std::function<void()> UnloadKeyboardWindow;
  std::function<void()> LoadMidiInWindowHidden;
  std::function<void()> UnloadMidiInWindow;

  // The palettes drawn from the Chinese (false) or Western (true) symbol
  // library, with the group buttons' tooltips.
  std::function<void(bool western)> ShowSymbolLibrary;

  // Lorstaff: the line and arc toolbar Toolbar3 of the drawing lock, and
  // the note-kind buttons "a0".."a9" of Toolbar4, which the input lock
  // disables.
  std::function<void(bool shown)> ShowDrawingToolbar;
  std::function<void(bool enabled)> SetNoteKindButtonsEnabled;
  // Lornum: the note tools of the row worked on, the staff values on a
  // staff row and the numbered degrees on a numbered row.
  std::function<void(bool staffRow)> ShowNoteToolsOfRow;

  // Dialogs of the tool keys: the numbered key dialog (modal), the staff
  // key dialog with its chosen-key value preset (modal) or only preset, the jump-route
  // window (modeless), the metre scroll bars of the voice window, and the
  // six row-setting buttons.
  std::function<void()> ShowNumberedKeyDialog;
  std::function<void(int chosenKey)> ShowStaffKeyDialog;
  std::function<void(int chosenKey)> PresetStaffKeyChoice;
  std::function<void()> ShowJumpRouteDialog;
  std::function<std::string()> JumpRoute;  // the route chosen in the jump-route window
  // Asks for an ending's route in the jump-route window, waiting for its
  // answer; empty when none was chosen.
  std::function<std::string()> AskJumpRoute;
  std::function<void(int numerator, int denominator)> SetVoiceDialogMetre;
  std::function<void(bool shown)> ShowRowSettingButtons;

  // Lyric entry: the seven boxes under the shown rows, opened with the
  // rows' texts (key preview off) and closed giving the typed texts back.
  std::function<void(const std::array<std::string, 7>& texts)> OpenLyricBoxes;
  std::function<std::array<std::string, 7>()> CloseLyricBoxes;

  // File commands of the File menu: save, open.
  std::function<void()> SaveScoreCommand;
  std::function<void()> OpenScoreCommand;

  // Puts the 24 x 24 pixel background saved under the tool cursor back at
  // the picture position (x, y).
  std::function<void(int x, int y)> RestoreCursorBackground;
};

inline EditorUiHooks EditorUi;

// Runs a hook when it is installed.
template <typename F, typename... Args>
void CallUi(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace lor
