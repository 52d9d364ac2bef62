/*
 * Puts the wording on the voice settings window. A table built afresh on each call sets the title
 * and control captions through ApplyTextTable, then the instrument and percussion names are loaded
 * into two list widgets. The lists need their own step because ListItem entries only rename
 * existing items.
 */
#include "texts/ApplyVoiceSettingsTexts.h"

#include <QListWidget>
#include <QWidget>
#include <string>

#include "texts/TextTable.h"
#include "texts/VoiceSettingsTexts.h"

namespace lor {

namespace {

TextTable VoiceSettingsTable() {
  TextTable table = {
      TitleOf("设   置  与  信  息"), CaptionOf("Check4", "同音组小节线不相连"),
      CaptionOf("Command7", "向右"),  CaptionOf("Command6(0)", "向左"),
      CaptionOf("Command5", "清除"),  CaptionOf("Command3", "生效"),
  };
  // Voices count from 0 here, so i = 3 captions SSOption1(3) with "声部 3", whereas AddVoiceLabels
  // would write "声部 4" on element 3.
  for (int i = 0; i <= 15; ++i) {
    const std::string index = "(" + std::to_string(i) + ")";
    table.push_back(CaptionOf("SSOption1" + index, "声部 " + std::to_string(i)));
    table.push_back(CaptionOf("SSPanel3" + index, "演奏方式0"));
    table.push_back(CaptionOf("SSPanel1" + index, "打击乐器"));
  }
  const TextTable rest = {
      CaptionOf("Command2", "消除余音"),
      CaptionOf("Command1", "返回主系统"),
      CaptionOf("SSPanel4(3)", "声    部    设     置"),
      CaptionOf("SSPanel4(2)", "作 用 到 小 节"),
      CaptionOf("SSPanel4(1)", "声 部 音 量"),
      CaptionOf("SSPanel4(0)", "节 拍 强 度"),
      CaptionOf("Label18(0)", "乐器分组一"),
      CaptionOf("Label16(0)", "钢琴类连谱"),
      CaptionOf("Label20(0)", "乐器分组二"),
      CaptionOf("Label20(1)", "乐器分组二"),
      CaptionOf("Label16(1)", "钢琴类连谱"),
      CaptionOf("Label18(1)", "乐器分组一"),
      CaptionOf("Label5", "节拍"),
      CaptionOf("Label4", "节拍"),
      CaptionOf("Label3", "高度"),
      CaptionOf("Label2", "音量"),
      CaptionOf("Label1", "速度"),
  };
  table.insert(table.end(), rest.begin(), rest.end());
  return table;
}

// The lists start empty; their items are the text module's.
void FillList(QWidget& window, const char* name, const std::vector<const char*>& items) {
  auto* list = window.findChild<QListWidget*>(name);
  if (list == nullptr) return;
  // Keeps the list's own signals, such as row changes, from reaching handlers during the refill;
  // the previous state returns on leaving the function.
  const QSignalBlocker quiet(list);
  // Clearing first makes a repeated call replace the items instead of doubling them.
  list->clear();
  for (const char* item : items) list->addItem(QString::fromUtf8(item));
}

}  // namespace

void ApplyTextsOpenDlg(QWidget& window) {
  ApplyTextTable(window, VoiceSettingsTable());
  FillList(window, "List1", InstrumentListItems());
  FillList(window, "List2", PercussionListItems());
}

}  // namespace lor
