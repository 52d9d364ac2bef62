// Calls from the score core into windows and subsystems that it must not
// depend on (the main window, the dialogs, the keyboard window, undo, the
// block clipboard, the MIDI input). Each owner installs its entries at
// start; an entry left empty is skipped, so the core also runs headless.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace lor {

struct CoreHooks {
  // Undo: re-create both step rings empty; record a cell before a change.
  std::function<void()> RecreateUndoRings;
  std::function<void(int column, int slot, int row)> SaveUndoCell;
  std::function<void(int voice)> SaveUndoVoiceSound;
  // Main window: enable or disable undo ("a53", undofh) and redo ("a54", redofh).
  std::function<void(bool undo, bool redo)> SetUndoRedoEnabled;
  // Main window: the score's vertical scroll bar (VScroll1).
  std::function<void(int value, int max)> SetScoreScroll;
  // Main window: its option defaults (预定1).
  std::function<void()> MainWindowOptionDefaults;

  // Layout window (LayoutCentreWindow): offset scroll bars to 0 (清除老版面), and
  // its load procedure, which fills its controls from Settings.
  std::function<void()> LayoutWindowClearOffsets;
  std::function<void()> LayoutWindowLoad;
  // Voice dialog (VoiceSettingsWindow): its horizontal scroll bar back to 0.
  std::function<void()> VoiceDialogResetScroll;
  // Keyboard window (FORMDZQ): its defaults (预定), sending the pan controllers.
  std::function<void()> KeyboardDefaults;
  // Jukebox (Form2): refresh its song buttons once.
  std::function<void()> JukeboxRefresh;

  // Block clipboard: create the one EditCopy object.
  std::function<void()> CreateBlockClipboard;

  // The whole page redrawn after the core changed the score (a paste, an
  // undo step, a loaded file); installed with the page drawing.
  std::function<void()> RedrawWholePage;

  // Page layout steps that follow a new score.
  std::function<void()> ApplyDefaultLineHeights;
  std::function<void()> Relayout;
  std::function<void(int mode)> BuildGlyphAtlas;
  // A new score went back to 100 %: the window's zoom box and score
  // picture follow.
  std::function<void()> ZoomReset;

  // Fonts: is a face available by name; make a font file available.
  std::function<bool(const std::string& face)> FontFaceInstalled;
  std::function<void(const std::filesystem::path& file)> AddFontFile;

  // System: whether an internet connection exists, with its flags and name.
  std::function<bool(int& flags, std::string& name)> QueryInternetConnection;

  // Playback: send every voice's program change again.
  std::function<void()> SendProgramChanges;

  // MIDI input (port file, port dialog, starting the input).
  std::function<void()> LoadMidiIni;
  std::function<void()> StartMidiIn;
  std::function<void(const std::string& command)> MidiInControl;
  std::function<void()> ShowMidiInPortDialog;
};

inline CoreHooks Hooks;

// Runs a hook entry when it is set.
inline void RunHook(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace lor
