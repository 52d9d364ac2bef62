// Opening the voice window and its ties to the main window, the score
// core, the editor and the new-score wizard.
#pragma once

#include <functional>

namespace lor {

class VoiceSettingsWindow;

struct VoiceDialogHookSet {
  // Main window: show it again and start its timer.
  std::function<void()> ShowMainWindow;
  // New-score wizard: runs after the window closed; the wizard shows itself
  // again when it was the one that opened the window.
  std::function<void()> ReturnToWizard;
};

inline VoiceDialogHookSet VoiceDialogHooks;

// The loaded window, or nullptr.
VoiceSettingsWindow* VoiceDialog();
// Creates the window on first use, loads it (bar scroll 0, values from
// Settings) and shows it modeless. The caller hides the main window.
void ShowVoiceDialog();

// The window's percussion switch of voice v and its refresh of the
// instrument captions (every percussion voice's program back to 35), for
// the MIDI import and the new-score wizard; they load the window hidden
// when it is not loaded.
void SwitchVoicePercussion(int v);
void RefreshPercussionNumbers();

// Sets the hooks that reach this window and the main window's hiding and
// showing around it: MarksHooks.HideMainWindow and ShowVoiceDialog,
// Hooks.VoiceDialogResetScroll, EditorUi.SetVoiceDialogMetre,
// VoiceDialogHooks.ShowMainWindow and ReturnToWizard, and
// WizardHooks.RefreshPercussionNumbers.
void InstallVoiceDialogHooks();

}  // namespace lor
