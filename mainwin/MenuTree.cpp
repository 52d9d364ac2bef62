/*
 * Builds the description of the main window's menu bar as a tree of nodes that hold names, nested
 * items and flags, not live menu objects. The common tree is written out as one nested list, whose
 * long options branch and numbered counts come from helpers. The items that belong to one program
 * are then fitted in by searching the tree for the name they follow. This happens once, on the
 * first request, and later callers share the same constant tree.
 */
#include "mainwin/MenuTree.h"

#include <string_view>

namespace lor {

namespace {

// A node keeps the pointer it is given, not a copy of the text, so names must outlive the tree.
// String literals, as used here, do.
MenuNode Item(const char* name) { return MenuNode{name, {}}; }
MenuNode Hidden(const char* name) { return MenuNode{name, {}, true}; }
MenuNode Sub(const char* name, std::vector<MenuNode> items, bool hidden = false) {
  return MenuNode{name, std::move(items), hidden};
}

// The index in the name is one less than the count shown: "crsc1(0)" has the caption "1" and
// "crsc1(9)" the caption "10". A handler that derives the count from the index has to add one.
std::vector<MenuNode> InsertDeleteCounts() {
  static const char* const kNames[] = {"crsc1(0)", "crsc1(1)", "crsc1(2)", "crsc1(3)", "crsc1(4)",
                                       "crsc1(5)", "crsc1(6)", "crsc1(7)", "crsc1(8)", "crsc1(9)"};
  static const char* const kCaptions[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  std::vector<MenuNode> items;
  for (int i = 0; i < 10; ++i) items.push_back(MenuNode{kNames[i], {}, false, kCaptions[i]});
  items.push_back(Item("yihh"));
  return items;
}

std::vector<MenuNode> OptionsMenuItems() {
  return {
      Hidden("scxz"),
      Sub("YSSZ", {Item("YSSZ2"), Hidden("KCXTYS")}),
      Sub("LXYS", {Item("BZS"), Item("LJSE")}, true),
      Sub("ZDLX", {Item("CLYC"), Item("CLDC")}),
      Sub("YXFS", {Item("YHSD"), Item("YHNC")}),
      Sub("Phtj", {Item("ZDTJ"), Item("SDTJ")}),
      Sub("Crsc", InsertDeleteCounts()),
      Sub("QTXX", {Item("zytj"), Item("YCTZ"), Item("DZJH"), Item("PTYFSJ")}),
      Sub("sccr", {Item("fsezys"), Item("fsezyw")}),
      Item("aqbh"), Item("xjxh"), Item("zdpdxjsz"), Item("zdjclxlx"),
      Sub("XJJG", {Item("bzdtj"), Item("ssyf"), Item("sbyf"), Item("yhwxj")}),
      Sub("xjtj", {Item("zidon"), Item("soudo")}),
      Sub("yfdj", {Item("zjqd"), Item("zddj")}),
      Item("xsztxjbh"), Item("yxhdqy"), Item("Xsys"), Item("clgc"),
      MenuNode{"qztb", {}, false, "强制同步"}, Item("GZFY"), Item("ymqh"),
      Item("XSFM"),
      Sub("gdym", {Item("ashyygd"), Item("gjsbsjd")}),
      Sub("HDJS", {Item("PTJS"), Item("KSJS"), Item("TZJS")}),
      Item("HFZD"), Item("bbsm")};
}

// Puts `items` after the item named `after`, in whichever menu holds it.
bool InsertAfter(std::vector<MenuNode>& menu, std::string_view after, const std::vector<MenuNode>& items) {
  // The search goes depth first in menu order: an item's own name is tested before its submenu,
  // and the first match ends the search.
  for (auto node = menu.begin(); node != menu.end(); ++node) {
    if (node->name == after) {
      // Inserting can move the vector's storage and so invalidates `node`; the loop must be left
      // at once.
      menu.insert(node + 1, items.begin(), items.end());
      return true;
    }
    if (InsertAfter(node->items, after, items)) return true;
  }
  return false;
}

std::vector<MenuNode> WithEditionMenus(std::vector<MenuNode> tree) {
  // Placements are applied in order, so a later one may follow an item added by an earlier one.
  // Two that name the same item end up reversed: X after A, then Y after A, gives A, Y, X. A name
  // found nowhere adds nothing.
  for (const EditionMenuPlacement& placement : EditionMenus()) InsertAfter(tree, placement.after, placement.items);
  return tree;
}

}  // namespace

const std::vector<MenuNode>& MainMenuTree() {
  // The static local is filled on the first call, so EditionMenus() is asked once and the returned
  // reference stays valid until the program ends.
  static const std::vector<MenuNode> tree = WithEditionMenus({
      Sub("m1", {Item("opennew"),
                 Sub("ZJQM", {Item("KSLQM(0)"), Item("KSLQM(1)"), Item("KSLQM(2)"), Item("KSLQM(3)"),
                              Item("KSLQM(4)")}),
                 Item("m12"), Item("调入MIDI"), Item("CXWJ"), Item("m14"), Item("zhmidi"), Item("dysz"),
                 Item("精密打印"), MenuNode{"dyyl", {}, false, "打印预览与输出图片"}, Item("m16")}),
      Sub("M4", {MenuNode{"fpscgn", {}, false, "分谱输出功能"}, Item("jccw"), Item("kusjcu"), Item("undofh"), Item("redofh"), Item("jxjx"), Item("CCYF"),
                 Item("ZDDD"), Hidden("KCXT"), Item("CCBZ"), Item("LXTS"), Item("mhyp"),
                 Sub("TSGJ", {Item("JWGYF"), Item("JIANWGYF")}),
                 Sub("JJYZSD", {Item("WYZSUWES"), Item("YZSDJRS")})}),
      Sub("XXSZ", {Item("DSBYY"), Item("heroes2"), Item("DSBECZ"), Item("声部设置3"), Item("DSBSCZ"),
                   Item("china"), Item("声部设置5"), Item("声部设置6"), Item("声部设置7"), Item("JXBCZ"),
                   Item("声部设置9"), Item("声部设置10"), Item("声部设置11"), Item("声部设置12"),
                   Item("声部设置13"), Item("声部设置14"), Item("声部设置15"), Item("slczld"), Item("BMSZ"),
                   Item("xzmdsrsb"), Item("szysbj"), Item("SZZCZQ")}),
      Sub("xtxx", OptionsMenuItems()),
      Sub("nxzh", {Item("ytor"), Item("zhd3g"), Item("ytos"), Item("ycpgfs"), Item("zhd5g"), Item("zhd6g"),
                   Item("zhd7g"), Item("ytob"), Item("zhd9g"), Item("zhd10g"), Item("uvntx3"), Item("zhd11g"),
                   Item("zhd12g"), Item("zhd13g"), Item("zhd14g"), Item("zhd15g"), Item("yto16")}),
      Sub("m3", {Item("xingshang"), Item("m31"), Item("m32")}),
      Sub("AXBZ", {Item("ZQXTBZ"), Item("bbsm2")}),
      Sub("qhyy", {}, true),
      Sub("qxhr", {Item("wytq"), Item("wxpzq")}, true),
      MenuNode{"yyxz",
          {MenuNode{"ftzw", {}, false, "繁体中文"}, MenuNode{"jtzw", {}, false, "简体中文"},
           MenuNode{"English", {}, false, "English"}},
          true, "语言选择"},
  });
  return tree;
}

}  // namespace lor
