// What the rest of the program asks of the keyboard windows: their
// defaults at start, the hidden keyboard of computer-keyboard entry, the
// main window's keys passed on to it, and the conversion window's return
// after a pick on the score.
#pragma once

namespace lor {

// Once at start, before the program defaults run.
void InstallKeyboardWindowHooks();

// The main window's key events while the keyboard window serves
// computer-keyboard entry; nothing when it is not loaded.
void PassKeyDownToKeyboardWindow(int keyCode, int shift);
void PassKeyUpToKeyboardWindow(int keyCode, int shift);
// The main window lost the keyboard: the keys held for the entry are let go.
void ReleaseKeyboardWindowKeys();

}  // namespace lor
