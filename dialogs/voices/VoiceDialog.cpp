/*
 * Keeps at most one voice window and ties it to the rest of the program through hooks. Callers
 * that need a window go through LoadedVoiceDialog, which creates it when there is none; the scroll
 * and metre hooks use VoiceDialog and do nothing without one.
 */
#include "dialogs/voices/VoiceDialog.h"

#include <QPointer>
#include <QTimer>

#include "core/CoreHooks.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "dialogs/wizard/NewScoreWizard.h"
#include "dialogs/wizard/WizardTemplates.h"
#include "edit/EditorUi.h"
#include "marks/MarksHooks.h"

namespace lor {

namespace {

// QPointer turns null when the window is deleted, so the next use creates a new one instead of
// following a dangling pointer.
QPointer<VoiceSettingsWindow>& Instance() {
  static QPointer<VoiceSettingsWindow> dialog;
  return dialog;
}

VoiceSettingsWindow& LoadedVoiceDialog() {
  QPointer<VoiceSettingsWindow>& dialog = Instance();
  if (dialog.isNull()) dialog = new VoiceSettingsWindow(MainWindowOrNull());
  return *dialog;
}

}  // namespace

VoiceSettingsWindow* VoiceDialog() { return Instance().data(); }

void SwitchVoicePercussion(int v) { LoadedVoiceDialog().SSPanel1_Click(v); }

void RefreshPercussionNumbers() { LoadedVoiceDialog().刷新打击乐器号(); }

void ShowVoiceDialog() {
  VoiceSettingsWindow* dialog = &LoadedVoiceDialog();
  // Runs at every opening, since a window that was only hidden still shows its earlier values.
  dialog->Load();
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

void InstallVoiceDialogHooks() {
  MarksHooks.HideMainWindow = [] {
    QWidget* form = MainWindowOrNull();
    if (form == nullptr) return;
    // The timer stops before the window hides; ShowMainWindow reverses both steps in the opposite
    // order.
    SetMainWindowTimerRunning(false);
    form->hide();
  };
  MarksHooks.ShowVoiceDialog = ShowVoiceDialog;
  VoiceDialogHooks.ShowMainWindow = [] {
    QWidget* form = MainWindowOrNull();
    if (form == nullptr) return;
    form->show();
    SetMainWindowTimerRunning(true);
  };
  Hooks.VoiceDialogResetScroll = [] {
    if (VoiceSettingsWindow* dialog = VoiceDialog()) dialog->ResetBarScroll();
  };
  VoiceDialogHooks.ReturnToWizard = ReturnFromVoiceDialog;
  WizardHooks.RefreshPercussionNumbers = RefreshPercussionNumbers;
  EditorUi.SetVoiceDialogMetre = [](int numerator, int denominator) {
    if (VoiceSettingsWindow* dialog = VoiceDialog()) dialog->SetMetre(numerator, denominator);
  };
}

}  // namespace lor
