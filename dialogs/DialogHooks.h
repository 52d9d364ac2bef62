// What the dialogs and the keyboard windows ask of the main window, which
// stands above them: the owner of their windows, and its timer, which stops
// while one of them takes the main window's place. The main window installs
// the entries as it is made (mainwin/MainWindowHooks.cpp); before that they
// are empty, and a window then has no owner.
#pragma once

#include <functional>

class QWidget;

namespace lor {

struct MainWindowHookSet {
  // The main window while it exists, else nullptr.
  std::function<QWidget*()> Window;
  // Its score picture (Pic0) while the main window exists, else nullptr.
  std::function<QWidget*()> ScorePicture;
  // Starts or stops its timer; nothing when there is no main window.
  std::function<void(bool running)> SetTimerRunning;
};
inline MainWindowHookSet DialogHooks;

// The owner a window is made with: the main window, or none before it exists.
inline QWidget* MainWindowOrNull() { return DialogHooks.Window ? DialogHooks.Window() : nullptr; }

inline void SetMainWindowTimerRunning(bool running) {
  if (DialogHooks.SetTimerRunning) DialogHooks.SetTimerRunning(running);
}

}  // namespace lor
