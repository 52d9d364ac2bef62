#pragma once
// Small helpers the menu files share: reaching an item of the main window's
// menus by its name.
#include <functional>
#include <initializer_list>

class QMenu;

namespace lor {

class Form1;

// Sets or clears the item's check mark.
void Mark(Form1& form, const char* name, bool on);
// Runs `handler` when the item is chosen (menu, shortcut or trigger()).
void OnItem(Form1& form, const char* name, std::function<void()> handler);
// Runs `handler` each time the sub-menu opens.
void OnOpen(Form1& form, const char* name, std::function<void()> handler);
// The drop-down of a menu that holds items; nullptr for a plain item.
QMenu* SubMenu(Form1& form, const char* name);
// Items whose window or program does not exist: greyed, so that no click
// seems to do nothing.
void DisableItems(Form1& form, std::initializer_list<const char*> names);

}  // namespace lor
