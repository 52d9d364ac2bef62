// Lornum's window lock: the tool buttons from a10 on; leaving switches the
// palette group that the lock closed.
#include "edit/InputLock.h"

namespace lor {

namespace {

constexpr InputLockEdition kEdition{10, false, false};

}  // namespace

void EnterKeyboardInputLock() { LockEditor(kEdition); }

void LeaveKeyboardInputLock() { UnlockEditor(kEdition); }

}  // namespace lor
