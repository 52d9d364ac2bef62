// Lorstaff's own option menus in the main window's options menu (xtxx):
// the tie style "连线风格", natural curves (ZRLX) or horizontal ties (SPLX).
#include "mainwin/MenuTree.h"

namespace lor {

std::vector<MenuNode> EditionOptionMenus() {
  return {MenuNode{"LXFG", {MenuNode{"ZRLX", {}, false, "自然连线"}, MenuNode{"SPLX", {}, false, "水平连线 "}}, false,
                   "连线风格"}};
}

}  // namespace lor
