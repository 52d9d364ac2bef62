/*
 * Holds the fixed wording of the smaller dialogs, from the about box to page layout and print
 * preview, as one table per window. Each function builds its table on the first call, keeps it in
 * a function-local static and returns the same const reference afterwards, so callers may hold on
 * to it. Nothing here touches a widget: the entries take effect when ApplyTextTable runs a table
 * on a window, matching targets to object names. AddVoiceLabels serves tables in which sixteen
 * numbered labels repeat.
 */
#include "texts/WindowTextTables.h"

#include "texts/MessageTexts.h"

namespace lor {

// Appends to the caller's table, leaving earlier entries in place. The element index is 0-based
// and the shown number 1-based: with array "Label1", i = 0 gives "Label1(0)" the text "声部 1" and i
// = 15 gives "Label1(15)" the text "声部 16".
void AddVoiceLabels(TextTable& table, const std::string& array) {
  for (int i = 0; i < 16; ++i)
    table.push_back(CaptionOf(array + "(" + std::to_string(i) + ")", "声部 " + std::to_string(i + 1)));
}

// EditionAboutLine is called once, when the table is first built, and its words are copied into
// the entry. The leading and trailing spaces in some captions are part of the text and reach the
// label unchanged.
const TextTable& FillTextsFrmAbout() {
  static const TextTable table = {
      TitleOf("关于Lorvane"),
      CaptionOf("Label10", "Tessory音乐软件系列"),
      CaptionOf("Label7", EditionAboutLine()),
      CaptionOf("Label6", "Lorvane"),
      CaptionOf("Label5", " Lorvane简谱版      "),
      CaptionOf("Label2", "  超级音乐处理系统                简谱XP(标准)版      "),
      CaptionOf("lblTitle", "  Lorvane"),
      CaptionOf("Label11", "制作：Lorvane 开发组"),
      CaptionOf("Label8", "发行：Lorvane 音乐工作室"),
      CaptionOf("lblVersion", "作者：Lorvane 项目组"),
  };
  return table;
}

const TextTable& FillTexts指定页码() {
  static const TextTable table = {
      TitleOf("指定页码"),
      CaptionOf("Label1", "指定打印页码（默认为0）如要将多曲打印为一连续页码可用此选项"),
      CaptionOf("OKButton", "确定"),
      CaptionOf("CancelButton", "取消"),
  };
  return table;
}

// A lambda builds the table because the sixteen labels come from a loop, which an initializer list
// can't hold; the static can still be const and is filled once.
const TextTable& FillTexts音色标记() {
  static const TextTable table = [] {
    TextTable t = {TitleOf("音色标记")};
    AddVoiceLabels(t, "Label1");
    t.push_back(CaptionOf("Command1", "确定"));
    return t;
  }();
  return table;
}

// The combo entries use TextOf, not CaptionOf, since SetCaption has no branch for combo boxes.
// "缺省" becomes the edit text of an editable combo, or the placeholder of a fixed-list one, and it
// adds no item to the list.
const TextTable& FillTexts选择midi特性() {
  static const TextTable table = {
      TitleOf("选择MIDI特性"),
      CaptionOf("Label3", "选择速度"),
      CaptionOf("Label2", "选择节拍"),
      CaptionOf("Label1", "选择调性"),
      CaptionOf("Label8", "其实拍"),
      CaptionOf("Command1", "开始读取"),
      TextOf("Combo1", "缺省"),
      TextOf("Combo2", "缺省"),
      TextOf("Combo3", "缺省"),
      TextOf("Combo4", "缺省"),
  };
  return table;
}

const TextTable& FillTexts行设置Dialog() {
  static const TextTable table = {
      TitleOf("行属性设置"),
      CaptionOf("Label2", "行属性"),
      CaptionOf("Option1(0)", "正常行"),
      CaptionOf("Option1(1)", "隐藏行"),
      CaptionOf("Check4", "强制单行连谱特性"),
      CaptionOf("Label18(0)", "乐器分组一"),
      CaptionOf("Label20(0)", "乐器分组二"),
      CaptionOf("Label16(0)", "钢琴类连谱"),
      CaptionOf("Label1(0)", "调整行距"),
  };
  return table;
}

// "显示间隔" on Combo1 is set as text, so in a fixed-list combo it shows only until an item is chosen.
const TextTable& FillTexts小节号风格() {
  static const TextTable table = {
      TitleOf("小节号风格"),
      CaptionOf("Check2", "显示小节号"),
      CaptionOf("Check1", "方框样式"),
      TextOf("Combo1", "显示间隔"),
  };
  return table;
}

// The title may stand second because entries are independent unless they share a target. The
// adjacent literals of Label2 join into one string without line breaks, so any wrapping is left to
// the label. The four Label1 elements count from 0 while their texts count from 1.
const TextTable& FillTexts设置跳转() {
  static const TextTable table = {
      CaptionOf("Command2", "确 定"),
      TitleOf("设置跳转"),
      CaptionOf("Label2",
                "这个房子（反复的结尾）在第几遍演奏？在一行里按遍数：第一房按 1，第二房按 2。"
                "要在几遍演奏，就在几行里各按一个遍数，例如第1个按 1、第2个按 3：第一遍和第三遍演奏，"
                "其余各遍跳过。按 0 的房子每遍都跳过。"),
      CaptionOf("Label1(0)", "第1个"),
      CaptionOf("Label1(1)", "第2个"),
      CaptionOf("Label1(2)", "第3个"),
      CaptionOf("Label1(3)", "第4个"),
  };
  return table;
}

// NoteFontButtonCaption is supplied by each program, so Command10(2) is the one caption here that
// can differ between them; it is read once, on the first call. Indexes in a name such as
// Check1(11) identify the control and say nothing about the order of entries.
const TextTable& FillTextsSeZiWindow() {
  static const TextTable table = {
      TitleOf("页面设置"),
      CaptionOf("Check1(11)", "不自动显示节拍变化"),
      CaptionOf("Command10(1)", "歌词字体"),
      CaptionOf("Command10(2)", NoteFontButtonCaption()),
      CaptionOf("Command2", "打 印"),
      CaptionOf("Check1(10)", "过滤空小节线"),
      CaptionOf("Command1", "刷 新"),
      CaptionOf("Option1(1)", "按16K幅面排版"),
      CaptionOf("Option1(0)", "按A4幅面排版"),
      CaptionOf("Check1(5)", "打印页码"),
      CaptionOf("Command10(0)", "标题字体9"),
      CaptionOf("Command11", "歌词字体9"),
      CaptionOf("Command12", "音符字体15"),
      CaptionOf("Check13", "每页十六行"),
      CaptionOf("Check1(4)", "显示节拍"),
      CaptionOf("Check1(9)", "显示调性"),
      CaptionOf("Check1(8)", "显示速度"),
      CaptionOf("Check1(3)", "不显示小节序号"),
      CaptionOf("Check1(2)", "自动显示音色"),
      CaptionOf("Check1(1)", "显示行数"),
      CaptionOf("Check1(6)", "显示曲名"),
      CaptionOf("Check1(7)", "显示词曲作者"),
      CaptionOf("Check1(0)", "显示歌词"),
      CaptionOf("Label19", "首行缩进"),
      CaptionOf("Label18", "增时线间距"),
      CaptionOf("Label16", "歌词间距调整(可调节音符横向间距）"),
      CaptionOf("Label14", "题头纵横移动"),
      CaptionOf("Label6", "歌词纵横调整"),
      CaptionOf("Label4", "曲名纵横移动"),
      CaptionOf("Label2", "整体纵横移动"),
      CaptionOf("Label1", "行距调整"),
  };
  return table;
}

// Text1 and Text2 receive their prefixes as contents, so applying the table again overwrites
// whatever the fields hold. The same words exist separately as MsgDefaultComposer and
// MsgDefaultLyricist; changing one place does not change the other.
const TextTable& FillTextsSezi2() {
  static const TextTable table = {
      TitleOf("设置作曲、作词"),
      CaptionOf("Label1(0)", "作曲"),
      CaptionOf("Label1(1)", "作词"),
      CaptionOf("Command1", "确定"),
      CaptionOf("Command2", "取消"),
      TextOf("Text1", "作曲："),
      TextOf("Text2", "作词："),
  };
  return table;
}

const TextTable& FillTextsPrintshow() {
  static const TextTable table = {
      TitleOf("打印预览与设置"),
      CaptionOf("Command1", "返回"),
      CaptionOf("Command2", "输出图片"),
      CaptionOf("Command3", "设置"),
      CaptionOf("Command4", "万能打印"),
      CaptionOf("Command5", "打印"),
      CaptionOf("Command8", "下页"),
      CaptionOf("Command9", "上页"),
  };
  return table;
}

// The target must match the object name exactly, including case: "cmdOK" would not be found as
// "CmdOK".
const TextTable& FillTextsFrmDevCap() {
  static const TextTable table = {
      TitleOf("MIDI输入设备选择"),
      CaptionOf("cmdOK", "确定"),
  };
  return table;
}

}  // namespace lor
