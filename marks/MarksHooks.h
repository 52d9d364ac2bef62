// Calls from the notation-mark procedures into the main window, the voice
// dialog, the editor's grouping routines and the undo rings, which these
// procedures must not depend on. Owners install their entries at start; an
// entry left empty is skipped, so every procedure also runs headless.
#pragma once

#include <functional>
#include <string>

namespace lor {

struct MarksHookSet {
  // Main window: text of a status-bar panel (1..6).
  std::function<void(int panel, const std::string& text)> ShowStatusText;
  // Main window: tick the voice-count menu item of VoiceCount (XXSZ).
  std::function<void()> VoiceCountMenuTicks;
  // Main window: hide it and stop its timer while the voice dialog is open.
  std::function<void()> HideMainWindow;
  // Voice dialog (VoiceSettingsWindow): bar scroll bar to 0, load it, show it modeless.
  std::function<void()> ShowVoiceDialog;
  // Full page redraw.
  std::function<void()> RedrawPage;
  // Undo: open a new step that the following SaveUndoCell calls fill.
  std::function<void()> BeginUndoStep;
  // Editor grouping of the beat in GroupRange (Settings 1013..1018).
  std::function<void(int column, int slot, int row)> ClearGroupMarks;
  std::function<void(int voiceMode)> AutoGroupNotes;
  std::function<void()> AutoGroupNumberedNotes;
};

inline MarksHookSet MarksHooks;

// Fills the entries this engine can serve itself (the page redraw) and
// gives the score-file reader the lyric distribution. Run once at start.
void InstallMarksHooks();

}  // namespace lor
