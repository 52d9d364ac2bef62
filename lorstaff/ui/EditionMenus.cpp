// Lorstaff's own menu items in the main window: the tie style "连线风格"
// (ZRLX natural curves, SPLX horizontal ties) in the options menu, the
// step input of MIDI-keyboard entry (dbsr "单步输入(左手键盘右手鼠标)",
// qssr "缺省输入") beside the MIDI input device, "自动补齐休止符" (zdbqxz)
// beside "加小节线", its preview "打印预览与排版" (dyyp) beside "页面设置", and
// "万能打印" (wndy) beside "精密打印", the old staff-file conversion "调五线谱"
// beside "调入旧曲" and the numbered input method "简谱专用输入" (jpzysr)
// beside "块删除".
#include <QAction>
#include <QKeySequence>

#include "edit/EditorState.h"
#include "lorstaff/ui/EditionCommands.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MenuTree.h"
#include "mainwin/menus/MenuItems.h"

namespace lor {

std::vector<EditionMenuPlacement> EditionMenus() {
  return {
      {"ZDLX",
       {MenuNode{"LXFG", {MenuNode{"ZRLX", {}, false, "自然连线"}, MenuNode{"SPLX", {}, false, "水平连线 "}}, false,
                 "连线风格"}}},
      {"xzmdsrsb",
       {MenuNode{"dbsr", {}, false, "单步输入(左手键盘右手鼠标)"}, MenuNode{"qssr", {}, false, "缺省输入"}}},
      {"jxjx", {MenuNode{"zdbqxz", {}, false, "自动补齐休止符"}}},
      {"dysz", {MenuNode{"dyyp", {}, false, "打印预览与排版"}}},
      {"精密打印", {MenuNode{"wndy", {}, false, "万能打印"}}},
      {"m12", {MenuNode{"调五线谱", {}, false, "调五线谱"}}},
      {"kusjcu", {MenuNode{"jpzysr", {}, false, "简谱专用输入"}}},
  };
}

void ConnectEditionMenus(MainWindow& form) {
  if (QAction* item = form.Menu(QStringLiteral("调五线谱"))) item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11));
  OnItem(form, "调五线谱", [&form] { lorstaff::OpenOldStaffFileAsNumbered(form); });
  if (QAction* item = form.Menu(QStringLiteral("jpzysr"))) item->setCheckable(true);
  OnItem(form, "jpzysr", [&form] { lorstaff::ToggleNumberedInput(form); });
  // Live entry turns the method off; the mark follows when the menu opens.
  OnOpen(form, "M4", [&form] { Mark(form, "jpzysr", NumberedInputOn == 1); });
}

}  // namespace lor
