// Lornum's handlers of the electronic keyboard window (FORMDZQ) that feed
// the editor's live entry: the entry is prepared for staff rows or numbered
// rows by the notation of row 0, and played keys go to the matching entry.
#include "edit/LiveEntry.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/KeyboardWindow.h"

namespace lor {

void KeyboardWindow::Form_Load() {
  LoadWindowState();
  PrepareLiveEntry(InitLiveEntry);
}

void KeyboardWindow::Form_KeyDown(int keyCode, int) { ShowKeyLook(PcKeyDown(keyCode, OnLiveKey)); }

void KeyboardWindow::Form_KeyUp(int keyCode, int) { ShowKeyLook(PcKeyUp(keyCode, OnLiveKey)); }

}  // namespace lor
