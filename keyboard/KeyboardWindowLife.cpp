// The electronic keyboard window's life: opened modally from the main
// window's menu or loaded hidden for computer-keyboard entry, closed
// (never during a replay), and its unload handler.
#include <QCloseEvent>
#include <QTimer>

#include "core/MidiPorts.h"
#include "core/Settings.h"
#include "core/SideFile.h"
#include "dialogs/DialogHooks.h"
#include "keyboard/KeyboardMessages.h"
#include "keyboard/KeyboardSettingsFile.h"
#include "keyboard/KeyboardState.h"
#include "keyboard/KeyboardWindow.h"
#include "keyboard/RecordingConversionWindow.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

constexpr int kCentredPan = 64;

}  // namespace

bool KeyboardWindow::QueryUnload() {
  Settings[si::KeyboardWindowActive] = 0;
  return Settings.Int(si::KeyboardReplayOn) != 1;
}

void KeyboardWindow::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Timer1->stop();
  // The score's tempo and key were the entry's, not the user's.
  if (servesLiveEntry_) {
    Settings[si::KeyboardTempo] = KeyboardForm.UserTempo;
    Settings[si::KeyTonic] = KeyboardForm.UserTonic;
  }
  if (Settings.Int(si::KeyboardSettingsUnsaved) == 0) {
    std::string why;
    const bool saved = SaveKeyboardSettings(&why);
    ReportSideFileSave(KeyboardSettingsPath(), saved, why);
  }
  SetMainWindowTimerRunning(true);
  RedrawPage(0);
  Settings[si::CursorSpriteErased] = 1;
  SendPanToAllChannels(kCentredPan);
  CloseMidiOut();
  OpenMidiOut();
}

void KeyboardWindow::closeEvent(QCloseEvent* event) {
  if (!QueryUnload()) {
    ConversionRequested = false;
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
  // Hides the window and ends a modal showing; the dialog's own close
  // handling would ask reject(), which comes back here.
  done(QDialog::Rejected);
}

// Esc and the window's close box take the same road as "退出演奏".
void KeyboardWindow::reject() { close(); }

void KeyboardWindow::Command2_Click() {
  ConversionRequested = true;
  Settings[si::ConvertPosition] = 0;
  Settings[si::ConvertPickMode] = 0;
  close();
}

void ShowKeyboardWindowModal(QWidget* parent) {
  if (LoadedKeyboardWindow() != nullptr) return;
  SetMainWindowTimerRunning(false);
  bool convert = false;
  {
    KeyboardWindow window(parent);
    window.exec();
    // Also when the window went without being closed (the program ending).
    window.Form_Unload();
    convert = window.ConversionRequested;
  }
  if (convert) ShowRecordingConversionWindow(parent);
}

void LoadKeyboardWindowHidden() {
  if (LoadedKeyboardWindow() != nullptr) return;
  new KeyboardWindow(MainWindowOrNull());
}

void UnloadKeyboardWindow() {
  KeyboardWindow* window = LoadedKeyboardWindow();
  if (window == nullptr) return;
  window->QueryUnload();
  window->Form_Unload();
  delete window;
}

}  // namespace lor
