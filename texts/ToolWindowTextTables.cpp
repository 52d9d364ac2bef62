/*
 * Holds the wording of the tool windows, among them the keyboard, the MIDI conversion, grace
 * notes, stereo and song-picking windows, one table per window. As with the other dialog tables,
 * each is built on first use, kept for the rest of the run and handed out by const reference.
 * Names such as Command1 recur with different captions; that works because ApplyTextTable searches
 * only inside the window it is given. Pairing a window with another window's table would therefore
 * relabel matching controls without any error.
 */
#include "texts/WindowTextTables.h"

namespace lor {

// Built in three steps, fixed entries, a loop, then more fixed entries, so that the table keeps
// the order of the menu wording. Only the listed elements of Label1 get a caption; 7 to 10 are
// absent and keep the text they already have.
const TextTable& FillTextsFORMDZQ() {
  static const TextTable table = [] {
    TextTable t = {
        TitleOf("超级电子琴"),
        CaptionOf("Command9", "退出演奏"),
        CaptionOf("Command6", "乐曲重奏"),
        CaptionOf("Command7", "伴奏关闭"),
        CaptionOf("Command5", "清除余音"),
        CaptionOf("Command4", "调入旧曲"),
        CaptionOf("Command2", "转换乐谱"),
        CaptionOf("Command1", "乐曲存盘"),
        CaptionOf("Label1(6)", "音量选择"),
        CaptionOf("Label1(11)", "速度选择"),
        CaptionOf("Label1(5)", "均衡调节"),
        CaptionOf("Label1(4)", "伴奏节拍"),
        CaptionOf("Label1(3)", "键盘方式"),
        CaptionOf("Label1(2)", "音调选择"),
        CaptionOf("Label1(1)", "音高选择"),
        CaptionOf("Label1(0)", "音色选择"),
        CaptionOf("A1", "辅 助 功 能"),
        CaptionOf("CXJL", "重 新 记 录"),
        CaptionOf("HYJQ", "调 入 旧 曲"),
        CaptionOf("GQCP", "乐 曲 存 盘"),
        CaptionOf("CXWJDZQ", "存 新 文 件"),
        CaptionOf("ZHWXP", "转 换 简 谱"),
        CaptionOf("zjqmdzq", "最 近 曲 目"),
    };
    // Gives kbdzq(0) to kbdzq(4) the same "空白" caption. Applying the table again would put it back
    // over any names set on them since.
    for (int i = 0; i < 5; ++i) t.push_back(CaptionOf("kbdzq(" + std::to_string(i) + ")", "空白"));
    const TextTable rest = {
        CaptionOf("TCXTDZQ", "回 主 系 统"),
        CaptionOf("A2", "配 置 系 统"),
        CaptionOf("ZDYJP", "自 定 键 盘"),
        CaptionOf("zdycp2", "自定存盘  3"),
        CaptionOf("zdycp", "自定存盘  4"),
        CaptionOf("BJYSDZ", "背 景 颜 色"),
        CaptionOf("QMSZ", "琴 面 设 置"),
        CaptionOf("xxtssz", "高 级 设 置"),
        CaptionOf("BZSZ(0)", "单 拍子伴奏设置"),
        CaptionOf("BZSZ(1)", "2/4拍子伴奏设置"),
        CaptionOf("BZSZ(2)", "3/4拍子伴奏设置"),
        CaptionOf("BZSZ(3)", "4/4拍子伴奏设置"),
        CaptionOf("YZSBZLD", " 演奏随伴奏力度"),
        CaptionOf("YZFS", "发 音 方 式"),
        CaptionOf("FS0", "方式 0"),
        CaptionOf("FS1", "方式 1"),
        CaptionOf("YDyd", "恢 复 预 定"),
        CaptionOf("BCSZ", "保 存 设 置"),
        CaptionOf("BZXX", "帮 助 信 息"),
    };
    // The second block must be copied in before the return, as the static keeps only t. For BZSZ,
    // elements 1 to 3 stand for (i + 1)/4 time: BZSZ(2) reads "3/4拍子伴奏设置".
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
  }();
  return table;
}

const TextTable& FillTextsFormbanquan() {
  static const TextTable table = {
      TitleOf("转换MIDI"),
      CaptionOf("Label1(1)", "请为您的作品取名"),
      CaptionOf("Label1(0)", "请输入您的版权信息"),
      CaptionOf("Label1(2)", "请输入附加信息"),
      CaptionOf("Command3", "设置立体声"),
      CaptionOf("Command1", "确 定"),
      CaptionOf("Command2", "取 消"),
  };
  return table;
}

// Three buttons share the caption "清除", so they can be told apart only by object name, not by
// their text.
const TextTable& FillTextsForm9() {
  static const TextTable table = {
      TitleOf("添加倚音"),
      CaptionOf("Command10", "清除"),
      CaptionOf("Command12", "清除"),
      CaptionOf("Command11", "清除"),
      CaptionOf("Command1", "输入第一音"),
      CaptionOf("Command2", "输入第二音"),
      CaptionOf("Command3", "清除一二音"),
      CaptionOf("Command4", "清除第二音"),
      CaptionOf("Command13", "前倚音"),
      CaptionOf("Command14", "后倚音"),
      CaptionOf("Command5", "确 定"),
      CaptionOf("Command6", "取 消"),
  };
  return table;
}

const TextTable& FillTextsForm8() {
  static const TextTable table = {
      TitleOf("选择调性"),
      CaptionOf("Command2", "确   定"),
  };
  return table;
}

const TextTable& FillTextsForm7() {
  static const TextTable table = {
      TitleOf("伴奏节拍设置"),
      CaptionOf("SSPanel1", "单 拍 子"),
  };
  return table;
}

const TextTable& FillTextsForm6() {
  static const TextTable table = {
      TitleOf("精心调节"),
      CaptionOf("Command1", "重音记号调整"),
  };
  return table;
}

// The "1" ending three of these captions is plain text, not a live value. Applying the table after
// the numbers have been changed would show 1 again.
const TextTable& FillTextsForm4() {
  static const TextTable table = {
      TitleOf("简谱转换设置"),
      CaptionOf("SSPanel5", "声部数目 1"),
      CaptionOf("SSPanel2", "第几声部 1"),
      CaptionOf("SSPanel8", "转换空隔 1"),
      CaptionOf("SSPanel7", "指定连接点"),
      CaptionOf("Command1", "开 始 转 换"),
      CaptionOf("qca12", "选择调性"),
  };
  return table;
}

// The two buttons are listed first and AddVoiceLabels then appends Label1(0) to Label1(15),
// reading "声部 1" to "声部 16". Changing that helper changes this window and the 音色标记 window
// together.
const TextTable& FillTextsForm3() {
  static const TextTable table = [] {
    TextTable t = {
        TitleOf("设置立体声"),
        CaptionOf("Command1", "确 定"),
        CaptionOf("Command2", "取 消"),
    };
    AddVoiceLabels(t, "Label1");
    return t;
  }();
  return table;
}

const TextTable& FillTextsForm2() {
  static const TextTable table = {
      TitleOf("快乐点歌台"),
      CaptionOf("SSCommand4", "快 乐 点 歌 台"),
      CaptionOf("SSCommand5", "循环"),
      CaptionOf("SSCommand1", "退出"),
  };
  return table;
}

// Only the title and two buttons are covered; any text field in the window keeps its contents.
const TextTable& FillTextsForm10() {
  static const TextTable table = {
      TitleOf("请输入文本"),
      CaptionOf("Command1", "确  定"),
      CaptionOf("Command2", "字体设置"),
  };
  return table;
}

}  // namespace lor
