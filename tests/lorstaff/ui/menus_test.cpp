// Lorstaff's own menu items in the shared main window: where they stand,
// the step input of MIDI-keyboard entry with its number keys, and the rest
// filling of empty bars.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrintPreviewWindow.h"
#include "texts/MessageTexts.h"
#include "marks/BarLines.h"
#include "platform/Dialogs.h"
#include "platform/AtomicFile.h"
#include "playback/PerformanceCompiler.h"
#include "tests/core/oldstaff_support.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/ScopedEnv.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class StaffMenusTest : public testing::Test {
 protected:
  void SetUp() override {
    test::StartMainWindow();
    test::FreshScore();
    ResetVoiceNotation(kStaffNotation);
    StepInputMode = 0;
    StepInputValue = 0;
    Settings[si::MidiKeyboardEntry] = 0;
  }
  void TearDown() override {
    StepInputMode = 0;
    StepInputValue = 0;
    Settings[si::MidiKeyboardEntry] = 0;
  }
  static QAction& Item(const char* name) { return *MainForm().Menu(QString::fromUtf8(name)); }
};

// The name of the entry before `name` in the drop-down of `menu`; "" when
// the item is not in it or first.
std::string ItemBefore(const char* menu, const char* name) {
  const QList<QAction*> entries = MainForm().Menu(QString::fromUtf8(menu))->menu()->actions();
  const qsizetype at = entries.indexOf(MainForm().Menu(QString::fromUtf8(name)));
  return at > 0 ? entries[at - 1]->objectName().toStdString() : std::string();
}

using test::ScopedEnv;

// Lorstaff's help is its own page about staff entry, opened by the menu
// and by F1; without a browser the user is told where the page is.
TEST_F(StaffMenusTest, HelpOpensLorstaffsOwnPageOrNamesItWhenNoBrowserStarts) {
  const std::filesystem::path page = std::filesystem::path(LOR_BINARY_DIR) / "help" / "lorstaff.html";
  ASSERT_TRUE(std::filesystem::exists(page));
  std::ifstream in(page);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* part : {"五线谱", "快捷键", "工具栏", "调性选择", "五线谱调号", "输入歌词", "F1"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  EXPECT_EQ(html.find("简谱 — 系统帮助"), std::string::npos) << "not Lornum's page";

  EXPECT_EQ(Item("ZQXTBZ").shortcut(), QKeySequence(Qt::Key_F1));
  const ScopedEnv install("LOR_INSTALL_DIR", LOR_BINARY_DIR);
  // A desktop opener and Debian's sensible-browser, but no browser behind them.
  const std::filesystem::path tools = test::DataFolder() / "no_browser";
  std::filesystem::create_directories(tools);
  for (const char* tool : {"xdg-open", "xdg-mime", "sensible-browser"}) {
    std::ofstream(tools / tool) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(tools / tool, std::filesystem::perms::owner_all);
  }
  const ScopedEnv path("PATH", tools.string());
  ::unsetenv("BROWSER");
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbOK);
  Item("ZQXTBZ").trigger();
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find(page.string()), std::string::npos) << asked[0].text;
}

TEST_F(StaffMenusTest, OwnItemsFollowTheItemsTheyBelongWith) {
  struct Case {
    const char* item;
    const char* menu;
    const char* before;
    const char* caption;
  };
  for (const Case& c : {Case{"LXFG", "xtxx", "ZDLX", "连线风格"},
                        Case{"dbsr", "XXSZ", "xzmdsrsb", "单步输入(左手键盘右手鼠标)"},
                        Case{"qssr", "XXSZ", "dbsr", "缺省输入"},
                        Case{"zdbqxz", "M4", "jxjx", "自动补齐休止符"},
                        Case{"wndy", "m1", "精密打印", "万能打印"}, Case{"dyyp", "m1", "dysz", "打印预览与排版"},
                        Case{"调五线谱", "m1", "m12", "调五线谱"}, Case{"jpzysr", "M4", "kusjcu", "简谱专用输入"}}) {
    QAction& item = Item(c.item);
    EXPECT_EQ(ItemBefore(c.menu, c.item), c.before) << c.item;
    EXPECT_EQ(item.text().toStdString(), c.caption) << c.item;
    EXPECT_TRUE(item.isVisible() && item.isEnabled()) << c.item;
  }
  EXPECT_FALSE(Item("dyyl").isVisible()) << "Lornum's preview item";
}

// The number keys choose the step value only while MIDI-keyboard entry is
// on with step input chosen.
TEST_F(StaffMenusTest, StepInputItemsSetTheModeAndNumberKeysTheValue) {
  EXPECT_FALSE(Item("dbsr").isChecked());
  EXPECT_TRUE(Item("qssr").isChecked());
  MainWindow& form = MainForm();

  Settings[si::MidiKeyboardEntry] = 1;
  form.Form_KeyDown(Qt::Key_4, 0);
  EXPECT_EQ(StepInputValue, 0) << "not while the default input is chosen";

  Item("dbsr").trigger();
  EXPECT_EQ(StepInputMode, 1);
  EXPECT_TRUE(Item("dbsr").isChecked());
  EXPECT_FALSE(Item("qssr").isChecked());
  const int values[] = {1, 2, 3, 4, 8, 16, 32};
  for (int key = 0; key < 7; ++key) {
    form.Form_KeyDown(Qt::Key_1 + key, 0);
    EXPECT_EQ(StepInputValue, values[key]) << "key " << key + 1;
  }
  form.Form_KeyDown(Qt::Key_8, 0);
  EXPECT_EQ(StepInputValue, 32) << "8 is no step value";

  Settings[si::MidiKeyboardEntry] = 0;
  form.Form_KeyDown(Qt::Key_2, 0);
  EXPECT_EQ(StepInputValue, 32) << "not without MIDI-keyboard entry";

  Item("qssr").trigger();
  EXPECT_EQ(StepInputMode, 0);
  EXPECT_FALSE(Item("dbsr").isChecked());
  EXPECT_TRUE(Item("qssr").isChecked());
}

TEST_F(StaffMenusTest, FillingRestsWritesAWholeRestIntoAnEmptyBarBeforeMusicAndMarksTheScoreChanged) {
  AddBarLines();
  int bar = FirstNoteColumn;
  while (ScoreGrid.Get(bar, kSlotBarLine, 0).SymbolCode == 0) ++bar;
  ASSERT_LT(bar, ColumnCount);
  // A note in the second bar: the first, empty, is followed by music.
  ScoreGrid.At(bar + 1, 23, 0).SymbolCode = kCodeStaffNote;
  ScoreGrid.At(bar + 1, 23, 0).ValueCode = 12;
  ScoreGrid.At(bar + 1, kSlotOccupancy, 0).SymbolCode += 1;
  Settings[si::ScoreModified] = 0;

  Item("zdbqxz").trigger();

  const ScoreCell& rest = ScoreGrid.Get(bar - 2, 23, 0);
  EXPECT_EQ(rest.SymbolCode, kCodeStaffNote);
  EXPECT_EQ(rest.NoteKind(), 2) << "a rest";
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  EXPECT_EQ(FillRestsFlag, 0);
}

TEST_F(StaffMenusTest, ThePreviewItemOpensThePreview) {
  UnloadPrintPreview();
  Item("dyyp").trigger();
  ASSERT_NE(PrintPreview(), nullptr);
  EXPECT_TRUE(PrintPreview()->isVisible());
  UnloadPrintPreview();
}

TEST_F(StaffMenusTest, UniversalPrintNamesThePreviewButtonAndOpensThePreview) {
  UnloadPrintPreview();
  Item("wndy").trigger();
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, MessageTexts.MsgUniversalPrintHint);
  ASSERT_NE(PrintPreview(), nullptr);
  EXPECT_TRUE(PrintPreview()->isVisible());
  UnloadPrintPreview();
}

// "调五线谱" reads an old staff file as numbered notes. The converted score
// is untitled: the first save (Ctrl+S) asks for a name, proposing the old
// one, which has the score's type already, with "2005", and the old file
// is never written. A file that is no old staff file is refused and the
// score stays.
TEST_F(StaffMenusTest, OldStaffFileItemOpensTheFileAsNumberedNotes) {
  EXPECT_EQ(Item("调五线谱").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F11));
  const std::string path = (test::DataFolder() / "old.mus").string();
  const std::string oldBytes = OldFile({{20, 30, 60, 4, -1, 0}}, {.tag = "zuz#2.0"});
  ASSERT_TRUE(WriteFileAtomic(path, oldBytes));
  Settings[si::ScoreModified] = 0;
  dialogs::QueueFileAnswer(path);
  Item("调五线谱").trigger();
  EXPECT_TRUE(CurrentFileName.empty()) << "the score is not the old file";
  EXPECT_EQ(ColumnCount, 57);
  const ScoreCell& note = ScoreGrid.Get(14, 23, 0);  // old column 20, six columns narrower head
  EXPECT_EQ(note.SymbolCode, -1) << "a numbered note";
  EXPECT_EQ(note.DegreeBit, 1u) << "do";
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);

  const std::string saved = (test::DataFolder() / "old2005.mus").string();
  std::filesystem::remove(saved);
  dialogs::ClearAsked();
  dialogs::QueueFileAnswer(saved);
  Item("m14").trigger();
  const auto asked = dialogs::Asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].kind, dialogs::DialogKind::Save);
  EXPECT_EQ(asked[0].initial, saved);
  EXPECT_EQ(CurrentFileName, saved);
  EXPECT_TRUE(std::filesystem::exists(saved));
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), oldBytes) << "the old file stays as it was";

  const std::string other = (test::DataFolder() / "other.mus").string();
  ASSERT_TRUE(WriteFileAtomic(other, std::string("jianpuZuz#5.0\r\n")));
  dialogs::QueueFileAnswer(other);
  dialogs::QueueMsgBoxAnswer(vbOK);
  Item("调五线谱").trigger();
  EXPECT_EQ(CurrentFileName, saved) << "the refused file leaves the score";
  EXPECT_EQ(ScoreGrid.Get(14, 23, 0).SymbolCode, -1);
  EXPECT_FALSE(dialogs::Asked().empty()) << "the refusal is said";
}

// Live entry turns the numbered input method off.
TEST_F(StaffMenusTest, ComputerKeyboardEntryEndsTheNumberedInput) {
  NumberedInputOn = 1;
  ToolbarCommand("a20", 0);
  EXPECT_EQ(NumberedInputOn, 0);
  ToolbarCommand("a20", 0);
  EXPECT_EQ(Settings.Int(si::PcKeyboardEntry), 0);
}

TEST_F(StaffMenusTest, AutomaticFlippingTogglesItsOptionWithCtrlD) {
  Settings[si::AutoFlip] = 0;
  EXPECT_EQ(Item("ZDDD").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  Item("ZDDD").trigger();
  EXPECT_EQ(Settings.Int(si::AutoFlip), 1);
  EXPECT_TRUE(Item("ZDDD").isChecked());
  Item("ZDDD").trigger();
  EXPECT_EQ(Settings.Int(si::AutoFlip), 0);
  EXPECT_FALSE(Item("ZDDD").isChecked());
}

}  // namespace
}  // namespace lor
