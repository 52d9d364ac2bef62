/*
 * Finds menu items by name through the window's Menu and sets marks, handlers or the greyed state
 * on them. A name the window does not have is passed over, so callers may list items that only one
 * program's window holds.
 */
#include "mainwin/menus/MenuItems.h"

#include <QAction>
#include <QMenu>

#include "mainwin/MainWindow.h"

namespace lor {

namespace {

QAction* Item(MainWindow& form, const char* name) { return form.Menu(QString::fromUtf8(name)); }

}  // namespace

void Mark(MainWindow& form, const char* name, bool on) {
  if (QAction* item = Item(form, name)) item->setChecked(on);
}

void OnItem(MainWindow& form, const char* name, std::function<void()> handler) {
  // The form is the connection's context, so Qt drops the handler when the form is destroyed. Each
  // call adds one more handler.
  if (QAction* item = Item(form, name)) QObject::connect(item, &QAction::triggered, &form, std::move(handler));
}

QMenu* SubMenu(MainWindow& form, const char* name) {
  QAction* item = Item(form, name);
  return item != nullptr ? item->menu() : nullptr;
}

void OnOpen(MainWindow& form, const char* name, std::function<void()> handler) {
  if (QMenu* menu = SubMenu(form, name)) QObject::connect(menu, &QMenu::aboutToShow, &form, std::move(handler));
}

void DisableItems(MainWindow& form, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (QAction* item = Item(form, name)) item->setEnabled(false);
}

}  // namespace lor
