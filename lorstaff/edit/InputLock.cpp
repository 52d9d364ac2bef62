// Lorstaff's window lock: every tool button from a-19 on and the note-kind
// buttons; leaving reopens the palette group the lock closed unless the
// user has opened it again meanwhile.
#include "edit/InputLock.h"

namespace lor {

namespace {

constexpr InputLockEdition kEdition{-19, true, true};

}  // namespace

void EnterKeyboardInputLock() { LockEditor(kEdition); }

void LeaveKeyboardInputLock() { UnlockEditor(kEdition); }

}  // namespace lor
