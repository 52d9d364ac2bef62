// Lornum's score pop-up menu (tccd, 弹出菜单类): stem and arc direction,
// the metre's style, the note group's connecting line and display on a
// neighbouring row, for a staff note, a cell with a text or a cell left of
// the first note column.
#include "core/PageGeometry.h"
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
       item("huxianshang", "改变弧线的上下"),
       MenuNode{"paihaofg", {item("wanquanfh", "完全符号"), item("jianluefh", "简略符号")}, false, "拍号风格"},
       MenuNode{"gaibianzuhesx", {item("zuheshang", "向上"), item("zuhexia", "向下")}, false, "移动组合连线"},
       MenuNode{"kuahang", {item("xiansis", "显示在上行"), item("xiansix", "显示在下行"), item("xiansiz", "显示在原行")},
                false, "音符跨行显示"}},
      true,
      "弹出菜单"};
  return tree;
}

bool ScorePopupMenu::CellHasCorrections() const {
  const ScoreCell& cell = ScoreGrid.At(PopupColumn, PopupSlot, PopupRow);
  return !cell.CellText.empty() || cell.SymbolCode == kCodeStaffNote || PopupColumn < FirstNoteColumn;
}

PopupItems ScorePopupMenu::弹出菜单修正() const {
  const ScoreCell& cell = ScoreGrid.At(PopupColumn, PopupSlot, PopupRow);
  const bool text = !cell.CellText.empty();
  const bool staffNote = cell.SymbolCode == kCodeStaffNote;
  PopupItems items;
  if (text && staffNote) items.paihaofg = false;
  if (!text && staffNote) items.huxianshang = items.paihaofg = false;
  if (text && !staffNote) items.yfsx = items.paihaofg = false;
  if (PopupColumn < FirstNoteColumn) items.yfsx = items.huxianshang = false;
  return items;
}

// Until the next left press the right button neither opens the menu again
// nor steps the note value.
bool ScorePopupMenu::KeepsShownState() { return true; }

}  // namespace lor
