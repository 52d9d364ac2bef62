// The option, tools, voice, help and side-window menus of the main window.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "core/CoreHooks.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowOptions.h"
#include "mainwin/files/SettingsFile.h"
#include "dialogs/HelpPage.h"
#include "mainwin/menus/HelpAndSideMenus.h"
#include "mainwin/menus/ToolsMenu.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/ScopedEnv.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

// Looks a menu item up by its UTF-8 name. Checked and Open dereference the result at once, so a
// name passed to them must exist; Choose alone tests for null.
QAction* Item(const char* name) { return MainForm().Menu(QString::fromUtf8(name)); }

// Runs an item's command as a click would. A failed ASSERT leaves just this helper, not the
// calling test, so the checks after a failed Choose still run and may fail as well.
void Choose(const char* name) {
  QAction* item = Item(name);
  ASSERT_NE(item, nullptr) << name;
  // Qt greys every hidden item; hidden items still run when triggered.
  ASSERT_TRUE(item->isEnabled() || !item->isVisible()) << name;
  item->trigger();
}

bool Checked(const char* name) { return Item(name)->isChecked(); }

// Emits the submenu's aboutToShow without popping it up, so whatever the window refreshes on
// opening (captions, ticks, greying) is refreshed here too. The item must own a submenu.
void Open(const char* menu) { emit Item(menu)->menu()->aboutToShow(); }

using test::ScopedEnv;

// Gives an empty folder under the test data folder. What an earlier run left there is removed
// first, because several tests depend on a file being absent; removing a folder that does not
// exist is no error.
fs::path ScratchFolder(const std::string& name) {
  const fs::path folder = test::DataFolder() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Every test begins with a fresh score and default options. 预定1 resets the stored values and
// Initform then carries them to the menu marks and the page, so the two are called in that order,
// both before and after a test.
class Menus : public ::testing::Test {
 protected:
  // Runs once for the suite. The surface is sized in fifteenths of a pixel, so it becomes 600 by
  // 400 pixels, far larger than the 8 by 6 test pictures; the bottom right pixel therefore shows
  // the page colour and not the picture.
  static void SetUpTestSuite() {
    test::StartMainWindow();
    // The window is never shown here: give the score picture a real size.
    MainForm().Pic0->Surface().Resize(600 * 15, 400 * 15);
  }
  void SetUp() override {
    test::FreshScore();
    预定1();
    MainForm().Initform();
  }
  // Queued answers that a failing test did not use are dropped first, so that they cannot answer a
  // dialog of the next test.
  void TearDown() override {
    dialogs::ClearQueue();
    预定1();
    MainForm().Initform();
  }
};

// Items that flip a value between 0 and 1 and show it by a rule.
TEST_F(Menus, SwitchesFlipTheirValueAndMarkByTheirRule) {
  // The mark at 1 and the mark at 0 are listed separately because the mark does not simply follow
  // the value: "GZFY" is marked at 0, "CCYF" at 1, and "scxz" at both.
  const struct {
    const char* item;
    int index;
    bool markedAtOne;
    bool markedAtZero;
  } cases[] = {
      {"scxz", si::ProtectMode, true, true},
      {"zdpdxjsz", si::AutoBarCheckOff, false, true},
      {"zdjclxlx", si::AutoLineTypeCheck, false, true},
      {"xsztxjbh", si::HideMeterChanges, false, true},
      {"Xsys", si::LayoutOptions + 2, true, false},
      {"clgc", si::ProcessLyrics, false, true},
      {"GZFY", si::AuditionOff, false, true},
      {"ymqh", si::PageSwitch, false, true},
      {"XSFM", si::ShowCover, false, true},
      {"aqbh", si::SafetyOff, false, true},
      {"bbsm", si::KeepSessionOptions, false, true},
      {"CCYF", si::PureNotes, true, false},
      {"LXTS", si::HideControlMarks, true, false},
  };
  for (const auto& c : cases) {
    // Starting from 0 whatever the default is, the first choice must give 1 and the second must
    // give 0 again, so both directions and both marks are checked.
    Settings[c.index] = 0;
    Choose(c.item);
    EXPECT_EQ(Settings[c.index], 1) << c.item;
    EXPECT_EQ(Checked(c.item), c.markedAtOne) << c.item << " at 1";
    Choose(c.item);
    EXPECT_EQ(Settings[c.index], 0) << c.item;
    EXPECT_EQ(Checked(c.item), c.markedAtZero) << c.item << " at 0";
  }
}

TEST_F(Menus, ForcedSyncKeepsItsMarkAndChangesNothing) {
  // A copy of the whole array is compared entry by entry, kLast included, so a change to any
  // setting is noticed and not just one tied to this item.
  const SettingsArray before = Settings;
  Choose("qztb");
  Choose("qztb");
  EXPECT_TRUE(Checked("qztb"));
  for (int i = 0; i <= SettingsArray::kLast; ++i) ASSERT_EQ(Settings[i], before[i]) << "Settings[" << i << "]";
}

// Items of a group set one value; only the chosen item is marked.
TEST_F(Menus, ChoicesSetTheirValueAndMarkOnlyThemselves) {
  // The value is what the setting must hold after the choice, and others are items that must lose
  // their mark. For the numbered items the value is the index plus one: "crsc1(4)" stores 5 and
  // "crsc1(9)" stores 10.
  const struct {
    const char* item;
    int index;
    float value;
    std::vector<const char*> others;
  } cases[] = {
      {"LJSE", si::LineColourChoice, 1, {"BZS"}},
      {"BZS", si::LineColourChoice, 0, {"LJSE"}},
      {"CLDC", si::TieProcessPasses, 1, {"CLYC"}},
      {"CLYC", si::TieProcessPasses, 0, {"CLDC"}},
      {"YHNC", si::OptimiseMemory, 1, {"YHSD"}},
      {"YHSD", si::OptimiseMemory, 0, {"YHNC"}},
      {"SDTJ", si::ClefAddManual, 1, {"ZDTJ"}},
      {"ZDTJ", si::ClefAddManual, 0, {"SDTJ"}},
      {"fsezyw", si::ModeTwoBeyondBar, 1, {"fsezys"}},
      {"fsezys", si::ModeTwoBeyondBar, 0, {"fsezyw"}},
      {"bzdtj", si::BarsPerLine, -1, {"ssyf", "sbyf", "yhwxj"}},
      {"ssyf", si::BarsPerLine, 0, {"bzdtj", "sbyf", "yhwxj"}},
      {"sbyf", si::BarsPerLine, 1, {"bzdtj", "ssyf", "yhwxj"}},
      {"yhwxj", si::BarsPerLine, 2, {"bzdtj", "ssyf", "sbyf"}},
      {"zddj", si::StackIntoChords, 1, {"zjqd"}},
      {"zjqd", si::StackIntoChords, 0, {"zddj"}},
      {"gjsbsjd", si::ScrollByVoices, 1, {"ashyygd"}},
      {"ashyygd", si::ScrollByVoices, 0, {"gjsbsjd"}},
      {"crsc1(4)", si::InsertDeleteCount, 5, {"crsc1(0)", "crsc1(9)", "yihh"}},
      {"crsc1(9)", si::InsertDeleteCount, 10, {"crsc1(0)", "crsc1(4)", "yihh"}},
  };
  for (const auto& c : cases) {
    // The other items are ticked by hand first, so that finding them clear afterwards proves the
    // choice cleared them. setChecked does not emit triggered, so none of their commands runs
    // through that signal.
    for (const char* other : c.others) Item(other)->setChecked(true);
    Choose(c.item);
    EXPECT_EQ(Settings[c.index], c.value) << c.item;
    EXPECT_TRUE(Checked(c.item)) << c.item;
    for (const char* other : c.others) EXPECT_FALSE(Checked(other)) << c.item << " clears " << other;
  }
}

TEST_F(Menus, WholeLineCountIsTheLineWidthAndIsMarkedAtTheNextStart) {
  Choose("crsc1(2)");
  Choose("yihh");
  // The item stores a plain number, the width of a line in columns, and not a flag of its own.
  // After a restart the mark must therefore be worked out from the number.
  EXPECT_EQ(Settings.Int(si::InsertDeleteCount), ColumnCount - FirstColumn);
  EXPECT_TRUE(Checked("yihh"));
  EXPECT_FALSE(Checked("crsc1(2)"));

  // The count is saved, then the defaults are put back and seen to mark "crsc1(0)". Without that
  // step the mark on "yihh" could be left over from the choice above rather than come from the
  // loaded file.
  ASSERT_TRUE(Saveini());
  预定1();
  MainForm().Initform();
  ASSERT_TRUE(Checked("crsc1(0)"));
  Loadini();
  MainForm().Initform();
  EXPECT_TRUE(Checked("yihh")) << "a stored count of a whole line marks 一行";
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Item(QString("crsc1(%1)").arg(i).toUtf8().constData())->isChecked());
  // The shortcuts are checked after the second Initform, so they must survive the marks being set
  // up again.
  EXPECT_EQ(Item("crsc1(0)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
  EXPECT_EQ(Item("crsc1(4)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
  EXPECT_EQ(Item("yihh")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
}

TEST_F(Menus, MarqueeChoiceResetsTheCaptionAndOutlastsTheTimer) {
  // Stands for a caption caught in the middle of scrolling; choosing a speed must put the full
  // program title back.
  MainForm().setWindowTitle("滚动文字");
  Choose("KSJS");
  EXPECT_EQ(Settings.Int(si::MarqueeStepMs), 200);
  EXPECT_TRUE(Checked("KSJS"));
  EXPECT_FALSE(Checked("PTJS"));
  EXPECT_FALSE(Checked("TZJS"));
  EXPECT_EQ(MainForm().windowTitle().toStdString(), ProgramTitle());
  // The tick is called directly, so the result does not depend on a real timer firing.
  MainForm().Timer1_Timer();
  EXPECT_EQ(Settings.Int(si::MarqueeStepMs), 200) << "the tick leaves the user's choice";
  ASSERT_TRUE(Saveini());
  // A different value is put in memory after the save, so the 200 read back can come from the
  // settings file alone.
  Settings[si::MarqueeStepMs] = 500;
  Loadini();
  EXPECT_EQ(Settings.Int(si::MarqueeStepMs), 200) << "the settings file keeps the choice";
}

TEST_F(Menus, DesktopColourIsTakenOrLeftAloneOnCancel) {
  MainWindowOptions.BackgroundColour = RGB(1, 2, 3);
  MainForm().Initform();
  // An empty optional answers the colour dialog as Cancel does. CursorSpriteErased is set to 0
  // beforehand as a sign of the redraw: it stays 0 after Cancel and becomes 1 once a colour is
  // taken.
  dialogs::QueueColorAnswer(std::nullopt);
  Settings[si::CursorSpriteErased] = 0;
  Choose("YSSZ2");
  EXPECT_EQ(MainWindowOptions.BackgroundColour, RGB(1, 2, 3));
  EXPECT_EQ(MainForm().Pic0->Surface().BackColor(), RGB(1, 2, 3));
  EXPECT_EQ(Settings.Int(si::CursorSpriteErased), 0);

  dialogs::QueueColorAnswer(RGB(200, 220, 240));
  Choose("YSSZ2");
  EXPECT_EQ(MainWindowOptions.BackgroundColour, RGB(200, 220, 240));
  EXPECT_EQ(Settings.Int(si::CursorSpriteErased), 1);
  // The mask drops the top byte, leaving red, green and blue: 200, 220, 240 is C8, DC, F0 in
  // hexadecimal. The pixel is read from the image, so it proves that the page was repainted and
  // not just that the option was stored.
  const PixelImage page = MainForm().Pic0->Surface().Image();
  EXPECT_EQ(page.At(page.width - 1, page.height - 1) & 0xFFFFFFu, 0xC8DCF0u) << "the redraw paints the new colour";

  // The stored colour comes back at the next start.
  ASSERT_TRUE(Saveini());
  // Takes the chosen colour out of memory, so that Loadini has to bring it back from the file.
  预定1();
  Loadini();
  MainForm().Initform();
  EXPECT_EQ(MainForm().Pic0->Surface().BackColor(), RGB(200, 220, 240));
}

TEST_F(Menus, ExtensionLineColourCancelChangesNothing) {
  // This item is hidden in the menu, yet its command still runs when triggered. Cancel must leave
  // the colour that SetUp left.
  dialogs::QueueColorAnswer(std::nullopt);
  Choose("KCXTYS");
  EXPECT_EQ(MainWindowOptions.ExtensionLineColour, 12632256);
  dialogs::QueueColorAnswer(RGB(0, 0, 255));
  Choose("KCXTYS");
  EXPECT_EQ(MainWindowOptions.ExtensionLineColour, RGB(0, 0, 255));
}

TEST_F(Menus, HiddenAndMissingWindowItems) {
  for (const char* hidden : {"scxz", "KCXTYS", "LXYS", "Phtj", "sccr", "xjtj", "yxhdqy", "XSFM", "HDJS", "qxhr"})
    EXPECT_FALSE(Item(hidden)->isVisible()) << hidden;
  // Qt reports a hidden item as disabled, so for the names also listed above this follows from
  // their being hidden; "wytq" is not in that list and is checked for being greyed in its own
  // right.
  for (const char* off : {"xjtj", "yxhdqy", "HDJS", "wytq"})
    EXPECT_FALSE(Item(off)->isEnabled()) << off;
  for (const char* shown : {"aqbh", "xsztxjbh", "Xsys", "clgc", "GZFY", "ymqh", "m31", "m32", "ZQXTBZ", "jccw", "CCYF",
                            "zytj", "YCTZ", "DZJH", "PTYFSJ", "xjxh", "szysbj", "SZZCZQ", "bbsm2", "fpscgn", "dysz",
                            "xingshang"})
    EXPECT_TRUE(Item(shown)->isVisible() && Item(shown)->isEnabled()) << shown;
}

// No tip sends the user to a command the window hides: the marquee's
// speeds, the protection mode, the extension lines.
TEST_F(Menus, NoTipNamesAHiddenCommand) {
  LoadTips("");  // as the program's start loads them
  // Guards the search below: with no tips loaded, no caption would be found and the test would
  // pass without checking anything.
  ASSERT_FALSE(TipTexts[0].empty());
  for (const char* hidden : {"HDJS", "scxz", "KCXT"}) {
    ASSERT_FALSE(Item(hidden)->isVisible()) << hidden;
    // The ampersand marks the shortcut letter in a menu caption and would keep the caption from
    // matching the same words in a tip. An empty caption is refused next, since it would be found
    // at the start of every tip.
    const std::string caption = Item(hidden)->text().remove(QLatin1Char('&')).toStdString();
    ASSERT_FALSE(caption.empty()) << hidden;
    for (const std::string& tip : TipTexts) EXPECT_EQ(tip.find(caption), std::string::npos) << caption << ": " << tip;
  }
}

TEST_F(Menus, DisplaySwitchesAndCheckpointInterval) {
  EXPECT_EQ(Item("CCYF")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(Item("LXTS")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  EXPECT_EQ(Item("kusjcu")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

  // The count appears in the captions of both items, and opening the menu "M4" is what brings it
  // up to date, here and after the steps below.
  Settings[si::CheckpointInterval] = 15;
  Open("M4");
  EXPECT_EQ(Item("JWGYF")->text().toStdString(), "15 加五个音符");
  EXPECT_EQ(Item("JIANWGYF")->text().toStdString(), "15 减五个音符");

  // From 15 in steps of 5, seventeen choices reach 100; the other thirteen must leave it there. On
  // the way down, nineteen choices reach 5 and the other eleven must change nothing.
  for (int i = 0; i < 30; ++i) Choose("JWGYF");
  EXPECT_EQ(Settings[si::CheckpointInterval], 100) << "never above 100";
  EXPECT_EQ(MainForm().StatusPanels[0]->text().toStdString(), "系统信息:调试音符数 = 100");
  Open("M4");
  EXPECT_EQ(Item("JWGYF")->text().toStdString(), "100 加五个音符");
  for (int i = 0; i < 30; ++i) Choose("JIANWGYF");
  EXPECT_EQ(Settings[si::CheckpointInterval], 5) << "never below 5";
  // The panel is emptied so that the text found next must have been written by this one choice,
  // which leaves the value at its lower limit.
  MainForm().StatusPanels[0]->clear();
  Choose("JIANWGYF");
  EXPECT_EQ(Settings[si::CheckpointInterval], 5);
  EXPECT_EQ(MainForm().StatusPanels[0]->text().toStdString(), "系统信息:调试音符数 = 5") << "written at the limit too";
  Settings[si::CheckpointInterval] = 15;
}

TEST_F(Menus, DurationCheckToggles) {
  Settings[si::ShowDurationCheck] = 0;
  Choose("jccw");
  EXPECT_EQ(Settings[si::ShowDurationCheck], 1);
  Choose("jccw");
  EXPECT_EQ(Settings[si::ShowDurationCheck], 0);
}

TEST_F(Menus, VoiceCountMenuTicksTheCurrentCountWhenOpened) {
  Settings[si::VoiceCount] = 4;
  // Plants a stale tick. Opening the menu must both remove it and tick the item for 4 voices,
  // after which false设置 must clear that tick too.
  Item("DSBYY")->setChecked(true);
  Open("XXSZ");
  EXPECT_TRUE(Checked("DSBSCZ"));
  EXPECT_FALSE(Checked("DSBYY"));
  MainForm().false设置();
  EXPECT_FALSE(Checked("DSBSCZ"));
  Settings[si::VoiceCount] = 1;
}

TEST_F(Menus, VoiceCountItemsAskForTheirCount) {
  Settings[si::VoiceCount] = 3;
  for (const char* name : {"DSBYY", "DSBECZ", "DSBSCZ", "JXBCZ", "slczld"}) {
    // The record of dialogs is emptied for each item, so the size of 1 counts this item's question
    // alone. The answer No must leave the count at 3.
    dialogs::ClearAsked();
    dialogs::QueueMsgBoxAnswer(vbNo);
    Choose(name);
    const auto asked = dialogs::Asked();
    ASSERT_EQ(asked.size(), 1u) << name << " asks once";
    EXPECT_EQ(asked[0].kind, dialogs::DialogKind::MessageBox);
    EXPECT_EQ(Settings.Int(si::VoiceCount), 3) << "No keeps the count";
  }
  Settings[si::VoiceCount] = 1;
}

TEST_F(Menus, ConversionOffersOnlyMoreVoices) {
  // The item at position i converts to i + 2 voices: "ytor" to 2, "ytos" to 4 and "yto16" to 16.
  // An item is enabled just when that number exceeds the current count, so with 4 voices the first
  // enabled one is "zhd5g", and with 16 none is.
  const char* const items[15] = {"ytor",   "zhd3g",  "ytos",   "zhd5g",  "zhd6g",  "zhd7g",  "ytob",  "zhd9g",
                                 "zhd10g", "zhd11g", "zhd12g", "zhd13g", "zhd14g", "zhd15g", "yto16"};
  for (int voices : {1, 4, 16}) {
    Settings[si::VoiceCount] = static_cast<float>(voices);
    Open("nxzh");
    for (int i = 0; i < 15; ++i) EXPECT_EQ(Item(items[i])->isEnabled(), i + 2 > voices) << items[i] << " with " << voices;
  }
  Settings[si::VoiceCount] = 1;
  // The loop ended with 16 voices and every item greyed. The menu is opened again at 1 voice to
  // enable them, because Choose refuses a visible item that is disabled.
  Open("nxzh");
  Choose("ytos");
  EXPECT_EQ(Settings.Int(si::VoiceCount), 4) << "converted from one voice to four";
  // The conversion worked on the score itself, so the score is renewed as well as the voice count.
  test::FreshScore();
  Settings[si::VoiceCount] = 1;
}

TEST_F(Menus, MidiInputChoiceNeedsItsWindow) {
  const auto saved = Hooks.ShowMidiInPortDialog;
  // With no dialog installed behind the hook, the item must be greyed when the menu opens; with
  // one installed it must be enabled and call it exactly once.
  Hooks.ShowMidiInPortDialog = nullptr;
  Open("XXSZ");
  EXPECT_FALSE(Item("xzmdsrsb")->isEnabled());
  int shown = 0;
  Hooks.ShowMidiInPortDialog = [&shown] { ++shown; };
  Open("XXSZ");
  Choose("xzmdsrsb");
  EXPECT_EQ(shown, 1);
  // The hook holds a lambda that refers to the local counter, so it must be put back before the
  // test returns.
  Hooks.ShowMidiInPortDialog = saved;
}

// Writes a picture of 8 by 6 pixels in one colour. QImage picks the file format from the
// extension, so the path's ending decides whether a BMP, JPG or PNG is written.
fs::path WritePicture(const fs::path& path, QColor colour) {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(colour);
  EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
  return path;
}

TEST_F(Menus, BackgroundPictureIsChosenShownAndRemovedOnCancel) {
  const fs::path folder = ScratchFolder("背景");
  // The extension is in capitals on purpose of the check: a picture must load whatever the case of
  // its ending.
  const fs::path picture = WritePicture(folder / "红.BMP", QColor(255, 0, 0));
  QtSurface& surface = MainForm().Pic0->Surface();

  dialogs::QueueFileAnswer(picture.string());
  Choose("m32");
  EXPECT_EQ(PathVariants[kPathBackgroundPicture], picture.string());
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, MessageTexts.MsgPictureTitle);
  EXPECT_EQ(asked[0].text, "Graphic Files (*.BMP;*.Gif;*.JPG)|*.BMP;*.GIF;*.JPG|All Files(*.*)|*.*");
  // The top left pixel lies inside the small picture and the bottom right one outside it, so
  // together they show that the picture is drawn once at the corner, neither stretched nor tiled
  // across the page.
  EXPECT_EQ(surface.Image().At(0, 0) & 0xFFFFFFu, 0xFF0000u) << "the picture stands behind the score";
  const PixelImage page = surface.Image();
  EXPECT_EQ(page.At(page.width - 1, page.height - 1) & 0xFFFFFFu, 0xFFFFFFu) << "the colour beyond the picture";

  // A file that is no picture is reported and changes nothing.
  const fs::path broken = folder / "坏.jpg";
  // The ending is that of a picture but the content is text, so the failure comes from reading the
  // file. The earlier path and picture must both stay.
  std::ofstream(broken) << "not a picture";
  dialogs::ClearAsked();
  dialogs::QueueFileAnswer(broken.string());
  dialogs::QueueMsgBoxAnswer(vbOK);
  Choose("m32");
  EXPECT_EQ(dialogs::Asked().size(), 2u) << "the open dialog, then the message";
  EXPECT_EQ(PathVariants[kPathBackgroundPicture], picture.string());
  EXPECT_TRUE(surface.HasBackgroundPicture());

  // The next start shows the stored picture again.
  ASSERT_TRUE(Saveini());
  // Both the shown picture and the stored path are removed, so the picture seen after Initform can
  // come from the settings file alone.
  surface.SetBackgroundPicture({});
  PathVariants[kPathBackgroundPicture].clear();
  Loadini();
  MainForm().Initform();
  EXPECT_TRUE(surface.HasBackgroundPicture());

  // An empty file answer is Cancel. Unlike the colour dialog, where Cancel keeps the old value,
  // here it removes the picture and its path.
  dialogs::QueueFileAnswer("");
  Choose("m32");
  EXPECT_EQ(PathVariants[kPathBackgroundPicture], "");
  EXPECT_FALSE(surface.HasBackgroundPicture());
  EXPECT_EQ(surface.Image().At(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(Menus, LoadedScoreShowsItsOwnBackgroundPicture) {
  // The hook is how loading a score reaches the page. It is checked before use because the steps
  // below call it directly instead of loading a score file.
  ASSERT_TRUE(ScoreFileHooks.LoadBackgroundPicture);
  QtSurface& surface = MainForm().Pic0->Surface();
  PathVariants[kPathBackgroundPicture] = WritePicture(ScratchFolder("score") / "p.jpg", Qt::blue).string();
  ScoreFileHooks.LoadBackgroundPicture(PathVariants[kPathBackgroundPicture]);
  EXPECT_TRUE(surface.HasBackgroundPicture());
  // A score naming a picture that is gone shows none rather than the last one.
  PathVariants[kPathBackgroundPicture] = "/没有/这个/图.jpg";
  ScoreFileHooks.LoadBackgroundPicture(PathVariants[kPathBackgroundPicture]);
  EXPECT_FALSE(surface.HasBackgroundPicture());
}

TEST_F(Menus, RestoringTheDefaultsRemovesTheBackground) {
  const fs::path picture = WritePicture(ScratchFolder("defaults") / "p.png", QColor(0, 128, 0));
  dialogs::QueueFileAnswer(picture.string());
  Choose("m32");
  dialogs::QueueColorAnswer(RGB(10, 10, 10));
  Choose("YSSZ2");
  Choose("HFZD");
  EXPECT_EQ(PathVariants[kPathBackgroundPicture], "");
  EXPECT_FALSE(MainForm().Pic0->Surface().HasBackgroundPicture());
  // White here shows that both are gone: a picture left behind would give green, and a colour left
  // behind would give nearly black.
  EXPECT_EQ(MainForm().Pic0->Surface().Image().At(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(Menus, StaffProgramMissingIsSaidAndTheMidiOutputIsReleased) {
  // The install folder and the search path both point to empty folders, so a staff program
  // installed on the machine running the test cannot be found either.
  const ScopedEnv install("LOR_INSTALL_DIR", ScratchFolder("no_staff").string());
  const ScopedEnv path("PATH", ScratchFolder("empty_path").string());
  // The output is marked open beforehand; it must be released even though the program then fails
  // to start.
  MidiOutIsOpen = 1;
  dialogs::QueueMsgBoxAnswer(vbOK);
  Item("wxpzq")->trigger();
  EXPECT_EQ(MidiOutIsOpen, 0);
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("Lorstaff"), std::string::npos) << asked[0].text;
}

// The staff program opens the score's saved ".mus" file, the one file type
// both programs read.
TEST_F(Menus, StaffProgramBesideThisOneIsStartedWithTheSavedScore) {
  const fs::path folder = ScratchFolder("with_staff");
  const fs::path marker = folder / "started";
  const fs::path program = folder / "Lorstaff";
  // A shell script plays the staff program and records its arguments. It writes to a temporary
  // name and renames that when done, so the waiting loop below can never see a marker that is only
  // half written.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$*\" > '" << marker.string() << ".tmp'\nmv '" << marker.string()
                         << ".tmp' '" << marker.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  // The ending is in capitals, so the check for a ".mus" file must ignore case.
  const fs::path saved = folder / "我的歌.MUS";
  const fs::path numbered = folder / "numbered.mjp";
  std::ofstream(saved) << "x";
  std::ofstream(numbered) << "x";
  const ScopedEnv install("LOR_INSTALL_DIR", folder.string());
  struct Case {
    std::string file, argument;
  };
  // Only the existing ".mus" file is passed on. For a file of another type, a file that is gone
  // and an unnamed score, the program must still start, with no argument.
  for (const Case& c : {Case{saved.string(), saved.string()}, Case{numbered.string(), ""},
                        Case{(folder / "gone.mus").string(), ""}, Case{"", ""}}) {
    // Removes the marker of the case before, which would otherwise end the wait at once and be
    // read as this case's result.
    fs::remove(marker);
    CurrentFileName = c.file;
    EXPECT_TRUE(StartStaffProgram()) << c.file;
    EXPECT_TRUE(dialogs::Asked().empty());
    // The program runs on its own, so the marker is awaited for at most 500 times 10 ms, about
    // five seconds, and the wait ends as soon as it appears.
    for (int i = 0; i < 500 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(marker)) << c.file;
    std::ifstream in(marker);
    const std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(arguments, c.argument) << c.file;
  }
  CurrentFileName.clear();
}

TEST_F(Menus, HelpPageIsBuiltBesideTheProgramAndItsAbsenceIsSaid) {
  const fs::path page = fs::path(LOR_BINARY_DIR) / "help" / "index.html";
  ASSERT_TRUE(fs::exists(page));
  std::ifstream in(page);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* part : {"快捷键", "保存文件", "试听乐曲", "精密打印", "输入歌词", "Ctrl</kbd>+<kbd>Z", "声部记谱方式", "F1"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  {
    // The inner block ends this setting of the variable before the next one begins, so the two
    // never overlap.
    const ScopedEnv install("LOR_INSTALL_DIR", LOR_BINARY_DIR);
    EXPECT_EQ(HelpPagePath(), page);
  }
  // The folder is empty, so the help command finds no page and must show its message once instead.
  const ScopedEnv install("LOR_INSTALL_DIR", ScratchFolder("no_help").string());
  dialogs::QueueMsgBoxAnswer(vbOK);
  Choose("ZQXTBZ");
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, MessageTexts.MsgNoHelpFile);
}

}  // namespace
}  // namespace lor
