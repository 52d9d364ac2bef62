// Connects the numbered key window, the text window and the jump-route
// window to the editor: the key-signature tool, the text tool and the
// jump-route tool call them through its hooks.
#pragma once

namespace lor {

void InstallKeyTextHooks();

}  // namespace lor
