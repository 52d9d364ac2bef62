// Every control, tab, panel, tooltip and menu item of the main window, and
// every message string, has its text after the fill.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QImage>
#include <QTabBar>
#include <QToolBar>
#include <functional>
#include <map>
#include <set>

#include "mainwin/MainWindow.h"
#include "mainwin/MenuTree.h"
#include "texts/MainWindowTexts.h"
#include "texts/MessageTexts.h"
#include "texts/VoiceSettingsTexts.h"
#include "platform/Dialogs.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class Texts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }
};

TEST_F(Texts, EveryMessageStringIsFilledAndTitlesMessageBoxes) {
  for (const auto& [name, text] : AllMessageTexts()) EXPECT_FALSE(text->empty()) << name;
  EXPECT_FALSE(ProgramTitle().empty());
  EXPECT_EQ(DefaultDialogTitle(), ProgramTitle());
  // Multi-line messages join their lines with a bare carriage return.
  for (const auto& [name, text] : AllMessageTexts()) EXPECT_EQ(text->find('\n'), std::string::npos) << name;
  const std::string& busy = MessageTexts.MsgMidiOutBusy;
  EXPECT_NE(busy.find("\r\r"), std::string::npos) << "the empty line between the question and the note";
}

TEST_F(Texts, NoMenuItemKeepsItsDesignName) {
  const MainWindow& form = MainForm();
  for (const auto& [name, item] : form.MenuItems()) {
    // A separator with a text shows it as a section header: a caption or
    // nothing, never the item's name.
    if (item->isSeparator()) {
      EXPECT_NE(item->text(), name) << name.toStdString();
      continue;
    }
    EXPECT_FALSE(item->text().isEmpty()) << name.toStdString();
    // A caption equal to the item's own name would be the design placeholder.
    if (name != "English" && name != "调入MIDI" && name != "精密打印") {
      EXPECT_NE(item->text(), name) << name.toStdString();
    }
  }
}

TEST_F(Texts, HiddenMenusStayHidden) {
  const MainWindow& form = MainForm();
  std::function<void(const MenuNode&)> check = [&](const MenuNode& node) {
    if (node.hidden) {
      EXPECT_FALSE(form.Menu(QString::fromUtf8(node.name))->isVisible()) << node.name;
    }
    for (const MenuNode& child : node.items) check(child);
  };
  for (const MenuNode& top : MainMenuTree()) check(top);
}

TEST_F(Texts, EveryTabPanelAndButtonHasItsText) {
  const MainWindow& form = MainForm();
  ASSERT_EQ(form.TabStrip1->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(form.TabStrip1->tabText(i).startsWith("Tab")) << i;
  for (const QLabel* panel : form.StatusPanels) EXPECT_FALSE(panel->text().startsWith("Panel"));
  for (const auto& [key, button] : form.ToolButtons()) EXPECT_FALSE(button->toolTip().isEmpty()) << key.toStdString();
  // The title marquee may already have stepped after the title.
  EXPECT_TRUE(form.windowTitle().startsWith(QString::fromStdString(ProgramTitle())));
}

TEST_F(Texts, EveryTooltipKeyNamesAButtonOfTheWindow) {
  const MainWindow& form = MainForm();
  for (const auto* table : {&CursorToolbarTips(), &ToolButtonTips()})
    for (const KeyedText& entry : *table) {
      const QAction* button = form.ToolButton(QString::fromUtf8(entry.key));
      ASSERT_NE(button, nullptr) << entry.key;
      EXPECT_TRUE(button->toolTip().startsWith(QString::fromUtf8(entry.text).trimmed())) << entry.key;
    }
  // The items that lead to web pages are left out of the window.
  const std::set<std::string> webItems = {"xzyq", "sczp", "fwzyy", "fwzy", "yyjlts", "yyjlt", "cxzlt"};
  for (const KeyedText& entry : MenuCaptions())
    EXPECT_EQ(form.Menu(QString::fromUtf8(entry.key)) != nullptr, webItems.count(entry.key) == 0) << entry.key;
}

// Buttons are told apart by their pictures, not by cut-off names: every
// button of the tool rows has an icon of its own.
TEST_F(Texts, EveryToolRowButtonHasItsOwnIcon) {
  const MainWindow& form = MainForm();
  std::map<QByteArray, std::string> seen;
  int buttons = 0;
  for (int row = 0; row < 3; ++row) {
    const QToolBar* bar = form.Toolbar1[static_cast<std::size_t>(row)];
    for (const QAction* action : bar->actions()) {
      // The zoom box is a box, not a button.
      if (action->isSeparator() || bar->widgetForAction(const_cast<QAction*>(action)) == form.Combo1)
        continue;
      ++buttons;
      const std::string key = action->objectName().toStdString();
      ASSERT_FALSE(action->icon().isNull()) << key;
      const QImage image = action->icon().pixmap(QSize(22, 22)).toImage();
      int ink = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += qAlpha(image.pixel(x, y)) > 128;
      EXPECT_GT(ink, 12) << key << " draws almost nothing";
      const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
      const auto [it, fresh] = seen.emplace(bytes, key);
      EXPECT_TRUE(fresh) << key << " looks like " << it->second;
    }
  }
  EXPECT_GT(buttons, 80);
}

TEST_F(Texts, ToolTipsNameTheShortcutKeys) {
  const MainWindow& form = MainForm();
  const struct {
    const char* key;
    const char* shortcut;
  } cases[] = {{"a31", "快捷键 1 A）"}, {"a30", "快捷键 7 J）"}, {"a8", "快捷键 Q）"}, {"a53", "快捷键 Ctrl+Z）"},
               {"a1", "快捷键 Ctrl+S）"}, {"a19", "快捷键 Ctrl+G）"}, {"a13", "快捷键 [）"}};
  for (const auto& c : cases)
    EXPECT_TRUE(form.ToolButton(c.key)->toolTip().endsWith(QString::fromUtf8(c.shortcut)))
        << c.key << ": " << form.ToolButton(c.key)->toolTip().toStdString();
  // A tip that names its key already, and a button without a key, stay as they are.
  EXPECT_EQ(form.ToolButton("a51")->toolTip(), QString::fromUtf8("删除作用在所有声部(快捷键>)"));
  EXPECT_EQ(form.ToolButton("a3")->toolTip(), QString::fromUtf8("试听乐曲"));
}

TEST_F(Texts, InstrumentListsHoldOneItemPerProgramAndPercussionKey) {
  ASSERT_EQ(InstrumentListItems().size(), 128u);
  ASSERT_EQ(PercussionListItems().size(), 47u);
  // Numbered items carry their own program number or key as prefix.
  for (std::size_t i = 0; i < 128; ++i) {
    const std::string item = InstrumentListItems()[i];
    const bool unnumbered = i >= 88 && i <= 95;
    EXPECT_EQ(item.rfind(std::to_string(i) + "-", 0) == 0, !unnumbered) << i;
  }
  for (std::size_t j = 0; j < 47; ++j)
    EXPECT_EQ(std::string(PercussionListItems()[j]).rfind(std::to_string(35 + j) + "-", 0), 0u) << j;
}

}  // namespace
}  // namespace lor
