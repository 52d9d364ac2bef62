// Lorstaff's window lock: every tool button from a-19 on and the note-kind
// buttons; leaving reopens the palette group the lock closed unless the
// user has opened it again meanwhile.
#include "edit/InputLock.h"

namespace lor {

namespace {

constexpr InputLockEdition kInputLockEdition{-19, true, true};

}  // namespace

void EnterKeyboardInputLock() { LockEditor(kInputLockEdition); }

void LeaveKeyboardInputLock() { UnlockEditor(kInputLockEdition); }

}  // namespace lor
