// Lornum's own menu items in the main window: none, every item of its
// window is shared.
#include "mainwin/MenuTree.h"

namespace lor {

std::vector<EditionMenuPlacement> EditionMenus() { return {}; }

void ConnectEditionMenus(MainWindow&) {}

}  // namespace lor
