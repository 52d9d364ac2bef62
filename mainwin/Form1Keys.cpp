// Keys of the main window: shortcuts on key release.
#include <QKeyEvent>
#include <optional>

#include "mainwin/Form1.h"
#include "mainwin/keys/Shortcuts.h"
#include "platform/qt/KeyMap.h"

namespace lor {

void Form1::keyReleaseEvent(QKeyEvent* event) {
  const std::optional<KeyStroke> stroke = KeyStrokeOf(*event);
  if (stroke) MainWindowKeyUp(stroke->keyCode, stroke->shift);
  QMainWindow::keyReleaseEvent(event);
}

}  // namespace lor
