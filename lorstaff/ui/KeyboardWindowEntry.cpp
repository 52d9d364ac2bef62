// Lorstaff's handlers of the electronic keyboard window (FORMDZQ) that feed
// the editor's live entry: the window always prepares staff entry, and
// played keys go to it (`OnMidiKey`, written by `EnterMidiChord`).
#include "edit/LiveEntry.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/KeyboardWindow.h"

namespace lor {

void KeyboardWindow::Form_Load() {
  LoadWindowState();
  PrepareLiveEntry(InitMidiKeyboardInput);
}

void KeyboardWindow::Form_KeyDown(int keyCode, int) { ShowKeyLook(PcKeyDown(keyCode, OnMidiKey)); }

void KeyboardWindow::Form_KeyUp(int keyCode, int) { ShowKeyLook(PcKeyUp(keyCode, OnMidiKey)); }

}  // namespace lor
