#include "dialogs/voices/VoiceDialog.h"

#include <QPointer>
#include <QTimer>

#include "core/CoreHooks.h"
#include "dialogs/voices/OpenDlg.h"
#include "dialogs/wizard/NewScoreWizard.h"
#include "dialogs/wizard/WizardTemplates.h"
#include "edit/EditorUi.h"
#include "mainwin/Form1.h"
#include "marks/MarksHooks.h"

namespace lor {

namespace {

QPointer<OpenDlg>& Instance() {
  static QPointer<OpenDlg> dialog;
  return dialog;
}

OpenDlg& LoadedVoiceDialog() {
  QPointer<OpenDlg>& dialog = Instance();
  if (dialog.isNull()) dialog = new OpenDlg(MainFormExists() ? &MainForm() : nullptr);
  return *dialog;
}

}  // namespace

OpenDlg* VoiceDialog() { return Instance().data(); }

void SwitchVoicePercussion(int v) { LoadedVoiceDialog().SSPanel1_Click(v); }

void RefreshPercussionNumbers() { LoadedVoiceDialog().刷新打击乐器号(); }

void ShowVoiceDialog() {
  OpenDlg* dialog = &LoadedVoiceDialog();
  dialog->Load();
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

void InstallVoiceDialogHooks() {
  MarksHooks.HideMainWindow = [] {
    if (!MainFormExists()) return;
    Form1& form = MainForm();
    form.Timer1->stop();
    form.hide();
  };
  MarksHooks.ShowVoiceDialog = ShowVoiceDialog;
  VoiceDialogHooks.ShowMainWindow = [] {
    if (!MainFormExists()) return;
    Form1& form = MainForm();
    form.show();
    form.Timer1->start();
  };
  Hooks.VoiceDialogResetScroll = [] {
    if (OpenDlg* dialog = VoiceDialog()) dialog->ResetBarScroll();
  };
  VoiceDialogHooks.ReturnToWizard = ReturnFromVoiceDialog;
  WizardHooks.RefreshPercussionNumbers = RefreshPercussionNumbers;
  EditorUi.SetVoiceDialogMetre = [](int numerator, int denominator) {
    if (OpenDlg* dialog = VoiceDialog()) dialog->SetMetre(numerator, denominator);
  };
}

}  // namespace lor
