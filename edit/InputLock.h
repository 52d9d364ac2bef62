// The window lock of live entry, drag mode, playback and lyric entry:
// file, play and tool buttons, the top menus and the open palette group.
#pragma once

namespace lor {

// Each program defines these: lornum/edit/InputLock.cpp.
void EnterKeyboardInputLock();
void LeaveKeyboardInputLock();

// True between EnterKeyboardInputLock and LeaveKeyboardInputLock.
inline bool InputLocked = false;
inline bool InputLockOn() { return InputLocked; }

}  // namespace lor
