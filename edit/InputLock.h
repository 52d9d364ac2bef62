// The window lock of live entry, drag mode, playback and lyric entry:
// file, play and tool buttons, the top menus and the open palette group.
#pragma once

namespace lor {

void EnterKeyboardInputLock();
void LeaveKeyboardInputLock();

// True between EnterKeyboardInputLock and LeaveKeyboardInputLock.
bool InputLockOn();

}  // namespace lor
