// The window lock of live entry, drag mode, playback and lyric entry:
// file, play and tool buttons, the top menus and the open palette group.
#pragma once

namespace lor {

// Each program defines these: lornum/edit/InputLock.cpp, lorstaff/edit/InputLock.cpp.
void EnterKeyboardInputLock();
void LeaveKeyboardInputLock();

// True between EnterKeyboardInputLock and LeaveKeyboardInputLock.
inline bool InputLocked = false;
inline bool InputLockOn() { return InputLocked; }

// What the two programs' locks differ in.
struct InputLockEdition {
  // The lock disables the tool buttons from this key to 87.
  int firstLockedKey;
  // The note-kind buttons of Toolbar4 are locked too.
  bool noteKindButtons;
  // Leaving reopens the palette group the lock closed only when it is
  // closed still (true), or switches it whatever it is now (false).
  bool reopenClosedPaletteOnly;
};

// The bodies of the two procedures above, shared by both programs.
void LockEditor(const InputLockEdition& edition);
void UnlockEditor(const InputLockEdition& edition);

}  // namespace lor
