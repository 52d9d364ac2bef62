#pragma once
// The main window's menu bar: every item by name, in menu order. Captions
// come from the text tables; an item whose caption is "-" is a separator.
#include <vector>

namespace lor {

class MainWindow;

struct MenuNode {
  const char* name;
  std::vector<MenuNode> items;
  bool hidden = false;
  // Caption of items that the text tables do not name (the numbered
  // insert/delete counts and the language items).
  const char* designCaption = nullptr;
};

const std::vector<MenuNode>& MainMenuTree();

// Menu items only one program's window has, and the item they follow.
struct EditionMenuPlacement {
  const char* after;
  std::vector<MenuNode> items;
};

// Each program defines this: lornum/ui/EditionMenus.cpp, lorstaff/ui/EditionMenus.cpp.
std::vector<EditionMenuPlacement> EditionMenus();
// Each program defines this: lornum/ui/EditionMenus.cpp, lorstaff/ui/EditionMenus.cpp.
// Connects the program's own items to their handlers.
void ConnectEditionMenus(MainWindow& form);
// Each program defines this: lornum/ui/ScorePopupVariant.cpp, lorstaff/ui/ScorePopupVariant.cpp.
// The score's pop-up menu (tccd), shown only at the pointer.
const MenuNode& PopupMenuTree();

}  // namespace lor
