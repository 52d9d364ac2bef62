// Lorstaff's tool rows (Toolbar1(0..2)): each row holds the keys that
// ToolbarOfKey gives it (and the palette groups a96..a100 on row 2); staff
// pictures for the buttons whose staff meaning Lornum's numbered icons do
// not show; tooltips where Lorstaff's key does something else or Lornum's
// window has no such button.
#include "mainwin/ToolRows.h"

#include "lorstaff/ui/StaffToolbarIcons.h"
#include "mainwin/ToolbarButtonIcons.h"

namespace lor {

const std::array<const char*, 3>& ToolRowKeys() {
  static const std::array<const char*, 3> rows = {
      "a1 a2 a20 a84 a3 a4 a5 a6 | a55 a8 a7 a9 a10 a56 | a14 a15 a16 a17 a38 a73 a74 a75 a76 a77 a43 a44 | "
      "a18 a19 a24",
      "a31 a32 a33 a34 a35 a36 a30 a37 a87 | a45 a46 | a13 a78 a79 a41 | a11 a12 a39 a47 a83 a42 a48 | "
      "a25 a26 a27 a28 a40 | a29 a85 a86",
      "a23 a22 a21 a82 a67 a68 | a71 a69 a70 | a80 a81 a61 a62 a63 a64 a65 a66 a72 | a49 a50 a51 a52 a60 | "
      "a53 a54 a57 a58 a59 | a96 a97 a98 a99 a100",
  };
  return rows;
}

QIcon ToolRowIcon(const QString& key) {
  const QIcon staff = lorstaff::StaffButtonIcon(key);
  return staff.isNull() ? ToolbarButtonIcon(key) : staff;
}

const std::vector<KeyedText>& EditionToolTips() {
  static const std::vector<KeyedText> tips = {
      // The degree buttons write numbered notes on a numbered row (their
      // icons are digits, which say nothing to a staff reader).
      {"a31", "简谱音符 1 (do)"},
      {"a32", "简谱音符 2 (re)"},
      {"a33", "简谱音符 3 (mi)"},
      {"a34", "简谱音符 4 (fa)"},
      {"a35", "简谱音符 5 (sol)"},
      {"a36", "简谱音符 6 (la)"},
      {"a30", "简谱音符 7 (si)"},
      {"a75", "一房记号"},
      {"a79", "反复记号(尾和头)"},
      {"a80", "粗细双线"},
      {"a85", "锁定输入"},
      {"a86", "画线(弧线、直线)"},
      // Toolbar1(31).
      {"a-13", "普通音符(输入标准音符,可自动颠倒)"},
      {"a-14", "下旋律(用于一行写多个旋律,如果点了上旋律记号,需要点两下,新手请不要用它来输入普通音符。)"},
      {"a-15", "上旋律(如果点了下旋律,需要点两下,新手请不要用它来输入普通音符。)"},
      {"a-16", "五线谱倚音"},
      {"a-10", "输入歌词"},
      {"a-11", "第一行上移"},
      {"a-12", "第一行下移"},
  };
  return tips;
}

}  // namespace lor
