// Lornum's own option menus in the main window's options menu (xtxx):
// none, every option of its window is shared.
#include "mainwin/MenuTree.h"

namespace lor {

std::vector<MenuNode> EditionOptionMenus() { return {}; }

}  // namespace lor
