#include "mainwin/menus/MenuItems.h"

#include <QAction>
#include <QMenu>

#include "mainwin/Form1.h"

namespace lor {

namespace {

QAction* Item(Form1& form, const char* name) { return form.Menu(QString::fromUtf8(name)); }

}  // namespace

void Mark(Form1& form, const char* name, bool on) {
  if (QAction* item = Item(form, name)) item->setChecked(on);
}

void OnItem(Form1& form, const char* name, std::function<void()> handler) {
  if (QAction* item = Item(form, name)) QObject::connect(item, &QAction::triggered, &form, std::move(handler));
}

QMenu* SubMenu(Form1& form, const char* name) {
  QAction* item = Item(form, name);
  return item != nullptr ? item->menu() : nullptr;
}

void OnOpen(Form1& form, const char* name, std::function<void()> handler) {
  if (QMenu* menu = SubMenu(form, name)) QObject::connect(menu, &QMenu::aboutToShow, &form, std::move(handler));
}

void DisableItems(Form1& form, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (QAction* item = Item(form, name)) item->setEnabled(false);
}

}  // namespace lor
