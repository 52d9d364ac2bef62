#pragma once
// Small helpers the menu files share: reaching an item of the main window's
// menus by its name.
#include <functional>
#include <initializer_list>

class QMenu;

namespace lor {

class MainWindow;

// Sets or clears the item's check mark.
void Mark(MainWindow& form, const char* name, bool on);
// Runs `handler` when the item is chosen (menu, shortcut or trigger()).
void OnItem(MainWindow& form, const char* name, std::function<void()> handler);
// Runs `handler` each time the sub-menu opens.
void OnOpen(MainWindow& form, const char* name, std::function<void()> handler);
// The drop-down of a menu that holds items; nullptr for a plain item.
QMenu* SubMenu(MainWindow& form, const char* name);
// Items whose window or program does not exist: greyed, so that no click
// seems to do nothing.
void DisableItems(MainWindow& form, std::initializer_list<const char*> names);

}  // namespace lor
