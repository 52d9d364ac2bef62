// Lorstaff's score pop-up menu (tccd, 弹出菜单类): on a staff note only, it
// forces the stem up or down or flips the arc that starts or ends there.
// "向下" of the arc items has no action: every flip is the same.
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "mainwin/MenuTree.h"
#include "mainwin/popup/ScorePopup.h"

namespace lor {

const MenuNode& PopupMenuTree() {
  auto item = [](const char* name, const char* caption) { return MenuNode{name, {}, false, caption}; };
  static const MenuNode tree{
      "tccd",
      {MenuNode{"yfsx", {item("caoshang", "朝上"), item("caoxia", "朝下")}, false, "强制音符上下"},
       MenuNode{"huxian", {item("huxianshang", "向上"), item("huxianxia", "向下")}, false, "强制弧线上下"}},
      true,
      "弹出菜单"};
  return tree;
}

bool ScorePopupMenu::CellHasCorrections() const {
  return ScoreGrid.At(PopupColumn, PopupSlot, PopupRow).SymbolCode == kCodeStaffNote;
}

// Both items apply to every staff note.
PopupItems ScorePopupMenu::弹出菜单修正() const { return PopupItems{true, true, false}; }

// Every right press over a staff note opens the menu, and every right
// release steps the note value, whether or not a menu was shown.
bool ScorePopupMenu::KeepsShownState() { return false; }

}  // namespace lor
