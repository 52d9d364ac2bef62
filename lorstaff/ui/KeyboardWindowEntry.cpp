// Lorstaff's handlers of the electronic keyboard window (FORMDZQ) that feed
// the editor's live entry: the window always prepares staff entry, and
// played keys go to it (`OnMidiKey`, written by `EnterMidiChord`); a key
// whose note works out as 0 sounds nothing. The way to the recording
// conversion, the button "转换乐谱" and the menu item "转 换 简 谱", stays
// hidden in Lorstaff.
#include <QAction>
#include <QPushButton>

#include "edit/LiveEntry.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/KeyboardWindow.h"

namespace lor {

void KeyboardWindow::Form_Load() {
  Command2->hide();
  if (QAction* convert = Menu("ZHWXP")) {
    convert->setVisible(false);
    convert->setEnabled(false);
  }
  LoadWindowState();
  PrepareLiveEntry(InitMidiKeyboardInput);
}

void KeyboardWindow::Form_KeyDown(int keyCode, int) {
  ShowKeyLook(PcKeyDown(keyCode, OnMidiKey, PcKeyPressRules{.silentNoteZero = true}));
}

void KeyboardWindow::Form_KeyUp(int keyCode, int) { ShowKeyLook(PcKeyUp(keyCode, OnMidiKey)); }

}  // namespace lor
