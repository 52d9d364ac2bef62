// Lornum's window lock: the tool buttons from a10 on; leaving switches the
// palette group that the lock closed.
#include "edit/InputLock.h"

namespace lor {

namespace {

constexpr InputLockEdition kInputLockEdition{10, false, false};

}  // namespace

void EnterKeyboardInputLock() { LockEditor(kInputLockEdition); }

void LeaveKeyboardInputLock() { UnlockEditor(kInputLockEdition); }

}  // namespace lor
