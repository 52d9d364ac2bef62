// Keys of the main window: the entry cursor on key down during live entry,
// shortcuts on key release otherwise.
#include <QKeyEvent>
#include <optional>

#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/UndoCommands.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/KeyboardWindowHooks.h"
#include "mainwin/MainWindow.h"
#include "mainwin/keys/Shortcuts.h"
#include "platform/qt/KeyMap.h"

namespace lor {

namespace {

constexpr int kBackspace = 8;
constexpr int kInsert = 45;
constexpr int kKeyZ = 'Z';
constexpr int kCtrl = 2;

}  // namespace

void MainWindow::KeyEvent(const QKeyEvent& event) {
  // During lyric entry the keys belong to the lyric boxes: none of them is
  // a command of the window.
  if (Settings.Int(si::LyricEntry) == 1) return;
  const std::optional<KeyStroke> stroke = KeyStrokeOf(event);
  if (!stroke) return;
  // The electronic keyboard reads a key's held time from the events.
  const KeyEventStamp stamp(event.timestamp());
  if (event.type() == QEvent::KeyPress) {
    chords_.Pressed(event);
    Form_KeyDown(stroke->keyCode, stroke->shift);
    return;
  }
  // The electronic keyboard hears every release, or its notes would hang.
  const bool chord = chords_.ReleaseEndsChord(*stroke);
  if (!chord || Settings.Int(si::KeyboardWindowActive) == 1) Form_KeyUp(stroke->keyCode, stroke->shift);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  repeats_.Hand(*event);
  QMainWindow::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
  repeats_.Hand(*event);
  QMainWindow::keyReleaseEvent(event);
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) chords_.Pressed(static_cast<const QKeyEvent&>(*event));
  return QMainWindow::event(event);
}

void MainWindow::Form_KeyDown(int keyCode, int shift) {
  const bool liveEntry = Settings.Int(si::KeyboardWindowActive) == 1 || Settings.Int(si::MidiKeyboardEntry) == 1;
  // Ctrl+Z takes the last entered note back also while notes come in live:
  // the menus are locked then, and the keyboard must not play it.
  if (liveEntry && keyCode == kKeyZ && (shift & kCtrl) != 0) {
    Undo();
    return;
  }
  if (NumberedInputOn == 1) 简谱专用键(keyCode);
  if (Settings.Int(si::KeyboardWindowActive) == 1) {
    上下左右键动光标(keyCode);
    PassKeyDownToKeyboardWindow(keyCode, shift);
  } else if (Settings.Int(si::MidiKeyboardEntry) == 1) {
    上下左右键动光标(keyCode);
  }
}

void MainWindow::Form_KeyUp(int keyCode, int shift) {
  if (Settings.Int(si::KeyboardWindowActive) == 1) {
    if (keyCode == kKeyZ && (shift & kCtrl) != 0) return;
    if (keyCode != kBackspace && keyCode != kInsert) PassKeyUpToKeyboardWindow(keyCode, shift);
    return;
  }
  // The numbered input method took the key when it went down.
  if (shift != 0 || NumberedInputOn == 1) return;
  MainWindowKeyUp(keyCode, shift);
  // The tool cursor of a newly armed tool is drawn where the pointer stands.
  Pic0_MouseMove(1, 0, Settings[si::PointerScreenPos + 1] + 1, Settings[si::PointerScreenPos]);
}

}  // namespace lor
