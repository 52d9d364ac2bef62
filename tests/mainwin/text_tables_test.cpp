// The smaller windows' text tables and the way a table reaches a window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>
#include <memory>

#include "texts/WindowTextTables.h"
#include "texts/WindowTexts.h"
#include "platform/qt/QtApplication.h"
#include "mainwin/preview/PrintPreviewWindow.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// Checks that the smaller windows' text tables land on the widgets they name. AllWindowTables
// pairs a table with its apply function, WindowFor builds a window from the table's targets with
// kDesign as the text shown, and ShownText reads a control back after the apply function has run.
// The remaining tests pin single texts and table sizes, run ApplyTextTable over a hand-made table
// with repeated, missing and out-of-range targets, and read the preview window as its constructor
// leaves it.
const QString kDesign = QStringLiteral("design");

// Table and apply function must belong to the same window: the test builds its controls from the
// one, fills them with the other and compares. The name is just the trace label.
struct WindowTable {
  const char* window;
  const TextTable& (*table)();
  void (*apply)(QWidget&);
};

// A window left out here escapes EveryTableReplacesEveryDesignText. The glyph test keeps a list of
// its own, so a new table has to be entered in both.
const std::vector<WindowTable>& AllWindowTables() {
  static const std::vector<WindowTable> all = {
      {"frmAbout", FillTextsFrmAbout, ApplyTextsFrmAbout},
      {"指定页码", FillTexts指定页码, ApplyTexts指定页码},
      {"音色标记", FillTexts音色标记, ApplyTexts音色标记},
      {"选择midi特性", FillTexts选择midi特性, ApplyTexts选择midi特性},
      {"行设置Dialog", FillTexts行设置Dialog, ApplyTexts行设置Dialog},
      {"小节号风格", FillTexts小节号风格, ApplyTexts小节号风格},
      {"设置跳转", FillTexts设置跳转, ApplyTexts设置跳转},
      {"SeZiWindow", FillTextsSeZiWindow, ApplyTextsSeZiWindow},
      {"Sezi2", FillTextsSezi2, ApplyTextsSezi2},
      {"printshow", FillTextsPrintshow, ApplyTextsPrintshow},
      {"frmDevCap", FillTextsFrmDevCap, ApplyTextsFrmDevCap},
      {"FORMDZQ", FillTextsFORMDZQ, ApplyTextsFORMDZQ},
      {"Formbanquan", FillTextsFormbanquan, ApplyTextsFormbanquan},
      {"Form9", FillTextsForm9, ApplyTextsForm9},
      {"Form8", FillTextsForm8, ApplyTextsForm8},
      {"Form7", FillTextsForm7, ApplyTextsForm7},
      {"form6", FillTextsForm6, ApplyTextsForm6},
      {"Form4", FillTextsForm4, ApplyTextsForm4},
      {"Form3", FillTextsForm3, ApplyTextsForm3},
      {"Form2", FillTextsForm2, ApplyTextsForm2},
      {"Form10", FillTextsForm10, ApplyTextsForm10},
  };
  return all;
}

// A window holding one control per target of the table, each showing the
// design placeholder; the control's kind follows its name as the windows
// name them. Names that are no control prefix are menu items.
std::unique_ptr<QWidget> WindowFor(const TextTable& table) {
  auto window = std::make_unique<QWidget>();
  window->setWindowTitle(kDesign);
  auto* layout = new QVBoxLayout(window.get());
  auto* menuBar = new QMenuBar(window.get());
  QMenu* menu = menuBar->addMenu(kDesign);
  for (const TextAssignment& entry : table) {
    const QString name = QString::fromStdString(entry.target);
    // An empty target stands for the window title, set above. A target assigned twice gets one
    // control, of the kind its first entry calls for; the lookup finds it because addWidget has
    // already made it a child of the window.
    if (name.isEmpty() || window->findChild<QObject*>(name) != nullptr) continue;
    QWidget* control = nullptr;
    if (entry.property == TextProperty::Text) {
      if (name.startsWith("Combo")) {
        auto* combo = new QComboBox;
        combo->addItems({"一", "二"});
        // Adding items to an empty combo box selects the first one, so the selection is cleared
        // after addItems; the placeholder shows only while nothing is selected.
        combo->setCurrentIndex(-1);
        combo->setPlaceholderText(kDesign);
        control = combo;
      } else {
        control = new QLineEdit(kDesign);
      }
    } else if (name.startsWith("Label") || name.startsWith("lbl") || name.startsWith("SSPanel")) {
      control = new QLabel(kDesign);
    } else if (name.startsWith("Check")) {
      control = new QCheckBox(kDesign);
    } else if (name.startsWith("Option")) {
      control = new QRadioButton(kDesign);
    } else if (name.startsWith("Command") || name.startsWith("SSCommand") || name.startsWith("cmd") ||
               name.endsWith("Button")) {
      control = new QPushButton(kDesign);
    } else {
      // The action is a child of the menu, so findChild reaches it by name from the window. It is
      // no widget and must not go on to the layout code below.
      menu->addAction(kDesign)->setObjectName(name);
      continue;
    }
    control->setObjectName(name);
    layout->addWidget(control);
  }
  return window;
}

// Gives an empty string for null or for a kind not listed. QAbstractButton covers check boxes,
// radio buttons and push buttons together.
QString ShownText(const QObject* target) {
  if (const auto* action = qobject_cast<const QAction*>(target)) return action->text();
  if (const auto* label = qobject_cast<const QLabel*>(target)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(target)) return button->text();
  if (const auto* line = qobject_cast<const QLineEdit*>(target)) return line->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(target)) return combo->placeholderText();
  return {};
}

class WindowTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
};

TEST_F(WindowTexts, EveryTableReplacesEveryDesignText) {
  for (const WindowTable& entry : AllWindowTables()) {
    SCOPED_TRACE(entry.window);
    const TextTable& table = entry.table();
    ASSERT_FALSE(table.empty());
    auto window = WindowFor(table);
    entry.apply(*window);
    // The last assignment to a target is what shows.
    std::map<std::string, std::string> expected;
    for (const TextAssignment& a : table) expected[a.target] = a.text;
    // Has to come before the lookups below: operator[] would insert an empty title and hide that
    // the table has none.
    ASSERT_TRUE(expected.count("")) << "the table sets no title";
    EXPECT_EQ(window->windowTitle().toStdString(), expected[""]);
    EXPECT_FALSE(window->windowTitle().isEmpty());
    for (const auto& [target, text] : expected) {
      if (target.empty()) continue;
      const QObject* control = window->findChild<QObject*>(QString::fromStdString(target));
      ASSERT_NE(control, nullptr) << target;
      EXPECT_EQ(ShownText(control).toStdString(), text) << target;
      EXPECT_FALSE(text.empty()) << target;
    }
    for (const QObject* control : window->findChildren<QObject*>()) {
      // The menu's own action has no name and still shows the design text, because no table entry
      // can address it; without this skip it would fail the test.
      if (control->objectName().isEmpty()) continue;
      EXPECT_NE(ShownText(control), kDesign) << control->objectName().toStdString();
    }
  }
}

TEST_F(WindowTexts, TextsThatAreEasyToGetWrong) {
  struct Case {
    const TextTable& (*table)();
    const char* target;
    const char* text;
  };
  const Case cases[] = {
      {FillTexts音色标记, "Label1(0)", "声部 1"},
      {FillTexts音色标记, "Label1(9)", "声部 10"},
      {FillTexts音色标记, "Label1(15)", "声部 16"},
      {FillTextsForm3, "Label1(0)", "声部 1"},
      {FillTextsForm3, "Label1(15)", "声部 16"},
      {FillTextsSeZiWindow, "", "页面设置"},
      {FillTextsSeZiWindow, "Command2", "打 印"},
      {FillTexts选择midi特性, "Label8", "其实拍"},
      {FillTexts选择midi特性, "Combo4", "缺省"},
      {FillTextsFormbanquan, "Label1(0)", "请输入您的版权信息"},
      {FillTextsFrmAbout, "Label5", " Lorvane简谱版      "},
      {FillTextsFORMDZQ, "kbdzq(4)", "空白"},
      {FillTextsFORMDZQ, "BZSZ(3)", "4/4拍子伴奏设置"},
  };
  for (const Case& c : cases) {
    // A marker that tells a missing target from one with an empty text. The loop below runs to the
    // end without a break, so the last assignment wins, as it does in a window.
    std::string shown = "(none)";
    for (const TextAssignment& a : c.table())
      if (a.target == c.target) shown = a.text;
    EXPECT_EQ(shown, c.text) << c.target;
  }
  // Sixteen voice labels and nothing else in the array.
  for (auto* table : {FillTexts音色标记, FillTextsForm3}) {
    int labels = 0;
    // rfind with position 0 is a starts-with test. Assignments are counted, not distinct names, so
    // a label set twice would give 17.
    for (const TextAssignment& a : table()) labels += a.target.rfind("Label1(", 0) == 0 ? 1 : 0;
    EXPECT_EQ(labels, 16);
  }
  // The keyboard window's table has one assignment per control it names.
  EXPECT_EQ(FillTextsFORMDZQ().size(), 47u);
  EXPECT_EQ(FillTextsSeZiWindow().size(), 31u);
}

TEST_F(WindowTexts, TableReachesEachKindOfControlAndSkipsWhatIsMissing) {
  QWidget window;
  auto* editable = new QComboBox(&window);
  editable->setObjectName("Combo1");
  // An editable box takes the text as its current text, while the fixed one below takes it as
  // placeholder and keeps its two items.
  editable->setEditable(true);
  auto* fixed = new QComboBox(&window);
  fixed->setObjectName("Combo2");
  fixed->addItems({"甲", "乙"});
  fixed->setCurrentIndex(-1);
  auto* list = new QListWidget(&window);
  list->setObjectName("List1");
  list->addItems({"a", "b"});
  auto* bar = new QMenuBar(&window);
  QMenu* sub = bar->addMenu("design");
  sub->setObjectName("A1");
  sub->menuAction()->setObjectName("A1");
  auto* label = new QLabel("design", &window);
  label->setObjectName("Label1(2)");

  // The list has two rows, so index 1 hits the second and index 5 must change nothing. The targets
  // that don't exist stand in the middle, so the entries after them prove that the table is still
  // worked through. "Label1(2)" comes twice, and the later text has to win.
  const TextTable table = {
      TextOf("Combo1", "缺省"),
      TextOf("Combo2", "显示间隔"),
      {"List1", TextProperty::ListItem, "第二项", 1},
      {"List1", TextProperty::ListItem, "不存在", 5},
      CaptionOf("A1", "辅 助 功 能"),
      CaptionOf("Label1(2)", "先"),
      CaptionOf("NoSuchControl", "无"),
      TextOf("NoSuchBox", "无"),
      CaptionOf("Label1(2)", "后"),
      TitleOf("标题"),
  };
  ApplyTextTable(window, table);
  EXPECT_EQ(editable->currentText(), "缺省");
  EXPECT_EQ(fixed->placeholderText(), "显示间隔");
  EXPECT_EQ(fixed->count(), 2) << "the text adds no item to a fixed list";
  EXPECT_EQ(list->item(0)->text(), "a");
  EXPECT_EQ(list->item(1)->text(), "第二项");
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(sub->title(), "辅 助 功 能");
  EXPECT_EQ(label->text(), "后");
  EXPECT_EQ(window.windowTitle(), "标题");
}

// No apply function is called here: the constructor alone must set the texts. The final count of 8
// fails when a button is added without a row in this map.
TEST_F(WindowTexts, PreviewWindowShowsItsTexts) {
  PrintPreviewWindow window;
  EXPECT_EQ(window.windowTitle(), "打印预览与设置");
  const std::map<QString, QString> expected = {
      {"Command1", "返回"}, {"Command2", "输出图片"}, {"Command3", "设置"}, {"Command4", "万能打印"},
      {"Command5", "打印"}, {"Command6", "复制图片"}, {"Command8", "下页"}, {"Command9", "上页"},
  };
  for (const auto& [name, text] : expected) {
    const auto* button = window.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    EXPECT_EQ(button->text(), text) << name.toStdString();
  }
  EXPECT_EQ(window.findChildren<QPushButton*>().size(), 8);
}

}  // namespace
}  // namespace lor
