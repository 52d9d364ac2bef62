// The electronic keyboard window on the screen: computer keys and mouse,
// its beat, its file commands, replay, learn mode, opening and closing.
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "edit/ToolbarCommand.h"
#include "keyboard/AccentEditorWindow.h"
#include "keyboard/PanFile.h"
#include "mainwin/files/RecentFiles.h"
#include "texts/MessageTexts.h"
#include "platform/AtomicFile.h"
#include "tests/WhenModal.h"
#include "tests/keyboard/KeyboardWindowFixture.h"

namespace lor::test {
namespace {

constexpr int kDrum = 0x99, kOn = 0x91;

std::string Read(const std::filesystem::path& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

// The tempo item of "dzqj.ini", its 13th.
std::string SavedTempo() {
  const std::string line = Read(KeyboardSettingsPath());
  std::size_t p = 0;
  for (int i = 0; i < 12; ++i) p = line.find(',', p) + 1;
  return line.substr(p, line.find(',', p) - p);
}

class KeyboardWindowKeys : public KeyboardWindowTest {};

// The digits of the numbered layout play do re mi, each note with the
// accent of the beat the accompaniment has reached.
TEST_F(KeyboardWindowKeys, ComputerKeysPlayNotesOnTheAccompanimentsBeats) {
  KeyboardWindow& w = Open();
  const Qt::Key keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
  for (Qt::Key key : keys) {
    w.Timer1_Timer();
    Type(&w, key);
  }
  const std::vector<SentMessage> expected = {
      {kDrum, 47, 0}, {kDrum, 47, 127}, {kOn, 60, 127}, {kOn, 60, 0},  {kDrum, 47, 0}, {kDrum, 47, 107},
      {kOn, 62, 107}, {kOn, 62, 0},     {kDrum, 47, 0}, {kDrum, 47, 117}, {kOn, 64, 117}, {kOn, 64, 0},
      {kDrum, 47, 0}, {kDrum, 47, 97},  {kOn, 65, 97},  {kOn, 65, 0}};
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(Settings.Int(si::RecordingEventCount), 4);

  // The octave and transposition bars move the keys.
  w.Bars[KeyboardWindow::Octave]->setValue(1);
  w.Bars[KeyboardWindow::Tonic]->setValue(2);
  sink.Clear();
  Type(&w, Qt::Key_1);
  EXPECT_EQ(SentWith(kOn).front().data1, 74);
  EXPECT_EQ(w.ValueLabels[KeyboardWindow::Tonic]->text().toStdString(), "2");
}

TEST_F(KeyboardWindowKeys, AMousePressPlaysItsKeyOnce) {
  KeyboardWindow& w = Open();
  QTest::mouseClick(w.SSRibbon2[10], Qt::LeftButton);
  QTest::mouseClick(w.SSRibbon2[30], Qt::LeftButton);
  const std::vector<SentMessage> on = SentWith(kOn);
  ASSERT_EQ(on.size(), 2u);
  EXPECT_EQ(on[0].data1, 60);
  EXPECT_EQ(on[1].data1, 44);
  EXPECT_EQ(SentWith(0x81).size(), 1u);
}

// The window may lose the keyboard with a key down; that key's release
// would never come, so the window lets it go at once.
TEST_F(KeyboardWindowKeys, LosingTheFocusReleasesHeldKeys) {
  KeyboardWindow& w = Open();
  QTest::keyPress(&w, Qt::Key_1);
  ASSERT_TRUE(w.SSRibbon2[10]->isDown());
  QApplication::setActiveWindow(&w);
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(Sent().back(), (SentMessage{kOn, 60, 0}));
  EXPECT_FALSE(w.SSRibbon2[10]->isDown());
  sink.Clear();
  QTest::keyPress(&w, Qt::Key_1);
  EXPECT_EQ(SentWith(kOn).size(), 1u) << "the next press sounds again";
}

TEST_F(KeyboardWindowKeys, LearnModeTeachesAPianoKeyItsComputerKey) {
  KeyboardWindow& w = Open();
  w.Menu("ZDYJP")->trigger();
  QTest::mouseClick(w.SSRibbon2[10], Qt::LeftButton);
  EXPECT_TRUE(w.SSRibbon2[10]->isDown()) << "the learning key stays down";
  QTest::keyPress(&w, Qt::Key_A);
  QTest::keyRelease(&w, Qt::Key_A);
  for (int i = 0; i < 51; ++i) EXPECT_EQ(Settings.Int(si::KeyMap + i), i == 10 ? 'A' : 0) << i;
  EXPECT_TRUE(Sent().empty()) << "nothing sounds while learning";

  w.Menu("ZDYJP")->trigger();
  EXPECT_FALSE(w.SSRibbon2[10]->isDown());
  Type(&w, Qt::Key_A);
  EXPECT_EQ(SentWith(kOn).front().data1, 60);

  // Saved as layout 3, it comes back when that layout is chosen again.
  w.Menu("zdycp2")->trigger();
  w.Bars[KeyboardWindow::Layout]->setValue(2);
  EXPECT_EQ(Settings.Int(si::KeyMap + 10), 'Q');
  w.Bars[KeyboardWindow::Layout]->setValue(3);
  EXPECT_EQ(Settings.Int(si::KeyMap + 10), 'A');
}

TEST_F(KeyboardWindowKeys, TheFirstCaptionSwitchesTheBarBetweenInstrumentAndDrum) {
  KeyboardWindow& w = Open();
  w.Bars[KeyboardWindow::Program]->setValue(40);
  EXPECT_EQ(SentWith(0xC1).back(), (SentMessage{0xC1, 40, 0}));
  QTest::mouseClick(w.CaptionLabels[KeyboardWindow::Program], Qt::LeftButton);
  EXPECT_EQ(w.CaptionLabels[KeyboardWindow::Program]->text().toStdString(), "伴奏音色");
  EXPECT_EQ(w.Bars[KeyboardWindow::Program]->value(), 47);
  sink.Clear();
  w.Bars[KeyboardWindow::Program]->setValue(38);
  EXPECT_EQ(Settings.Int(si::AccompDrumNote), 38);
  EXPECT_TRUE(SentWith(0xC1).empty());
  // "清除余音" still gives the melody its instrument.
  w.Command5->click();
  EXPECT_EQ(SentWith(0xC1).back(), (SentMessage{0xC1, 40, 0}));
}

class KeyboardWindowLife : public KeyboardWindowTest {};

// Opening the window for playing leaves the score unmodified and the
// user's keyboard tempo and key as they were; closing saves those.
TEST_F(KeyboardWindowLife, OpeningChangesNeitherTheScoreNorTheUsersTempoAndKey) {
  Settings[si::Tempo] = 120;
  Settings[si::KeyboardTempo] = 90;
  Settings[si::KeyTonic] = 3;
  Settings[si::ScoreModified] = 0;
  KeyboardWindow& w = Open();
  EXPECT_EQ(Settings[si::ScoreModified], 0);
  EXPECT_EQ(Settings[si::KeyboardTempo], 90);
  EXPECT_EQ(Settings[si::KeyTonic], 3);
  EXPECT_EQ(w.Bars[KeyboardWindow::Tempo]->value(), 90);
  EXPECT_EQ(w.Timer1->interval(), 667);
  CloseWindow();
  EXPECT_EQ(SavedTempo(), "90");
  EXPECT_TRUE(MainForm().Timer1->isActive());
  MainForm().Timer1->stop();

  // With "保 存 设 置" unticked the file keeps what it had.
  Open().Menu("BCSZ")->trigger();
  window->Bars[KeyboardWindow::Tempo]->setValue(100);
  CloseWindow();
  EXPECT_EQ(SavedTempo(), "90");
  MainForm().Timer1->stop();
}

TEST_F(KeyboardWindowLife, ClosingCentresThePanAndResetsTheOutput) {
  KeyboardWindow& w = Open();
  w.Bars[KeyboardWindow::Pan]->setValue(20);
  sink.Clear();
  CloseWindow();
  const std::vector<SentMessage> sent = Sent();
  ASSERT_GE(sent.size(), 16u);
  for (int channel = 0; channel < 16; ++channel)
    EXPECT_EQ(sent[static_cast<std::size_t>(channel)], (SentMessage{0xB0 + channel, 10, 64})) << channel;
  EXPECT_EQ(MidiOutIsOpen, 1);
  MainForm().Timer1->stop();
}

// Settings that cannot be saved at closing (a folder stands in the file's
// place) are told once, with the reason in Chinese, however often the
// window closes.
TEST_F(KeyboardWindowLife, SettingsThatCannotBeSavedAtClosingAreToldOnce) {
  std::filesystem::create_directory(KeyboardSettingsPath());
  dialogs::ClearAsked();
  for (int closing = 0; closing < 2; ++closing) {
    Open();
    CloseWindow();
  }
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  const std::string text = dialogs::Asked()[0].text;
  EXPECT_NE(text.find("dzqj.ini"), std::string::npos) << text;
  EXPECT_NE(text.find("文件夹"), std::string::npos) << text;
  std::filesystem::remove(KeyboardSettingsPath());
  MainForm().Timer1->stop();
}

TEST_F(KeyboardWindowLife, TheMenuShowsTheWindowModallyWithTheMainTimerOff) {
  MainForm().Timer1->start();
  bool timerWasOff = false;
  WhenModal<KeyboardWindow> close([&](KeyboardWindow& w) {
    timerWasOff = !MainForm().Timer1->isActive();
    w.close();
  });
  MainForm().Menu("xingshang")->trigger();
  EXPECT_TRUE(close.acted());
  EXPECT_TRUE(timerWasOff);
  EXPECT_TRUE(MainForm().Timer1->isActive());
  EXPECT_EQ(LoadedKeyboardWindow(), nullptr);
  MainForm().Timer1->stop();
}

TEST_F(KeyboardWindowLife, TheAccentEditorEditsTheBeatsOfItsMetre) {
  KeyboardWindow& w = Open();
  WhenModal<AccentEditorWindow> edit([](AccentEditorWindow& e) {
    EXPECT_EQ(e.SSPanel1->text().toStdString(), "2/4 拍 子");
    EXPECT_TRUE(e.VScroll1[1]->isEnabled());
    EXPECT_FALSE(e.VScroll1[2]->isEnabled());
    EXPECT_FALSE(e.VScroll1[3]->isEnabled());
    e.VScroll1[1]->setValue(27);
    EXPECT_EQ(e.AccentLabels[1]->text().toStdString(), "100");
    e.close();
  });
  w.Menu("BZSZ(1)")->trigger();
  EXPECT_TRUE(edit.acted());
  EXPECT_EQ(Settings[894], 100);
  EXPECT_EQ(Settings[893], 127);
}

class KeyboardWindowFiles : public KeyboardWindowTest {
 protected:
  static std::filesystem::path Pan(const std::string& name) { return DataFolder() / name; }
  void PlayOneNote() {
    Type(window.get(), Qt::Key_1);
    TestClock::Advance(100);
  }
};

// Declining to replace a file keeps the recording unnamed, so that the next
// "乐 曲 存 盘" asks for a file again instead of writing over that one.
TEST_F(KeyboardWindowFiles, DecliningAnOverwriteKeepsTheOldName) {
  Open();
  PlayOneNote();
  ASSERT_TRUE(WriteFileAtomic(Pan("old.pan"), "keep"));
  dialogs::QueueFileAnswer(Pan("old.pan").string());
  dialogs::QueueMsgBoxAnswer(vbNo);
  window->Menu("CXWJDZQ")->trigger();
  EXPECT_EQ(Read(Pan("old.pan")), "keep");
  EXPECT_EQ(KeyboardForm.FileName, "");

  dialogs::ClearAsked();
  dialogs::QueueFileAnswer("");
  window->Command1->click();
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].kind, dialogs::DialogKind::Save);
  EXPECT_EQ(Read(Pan("old.pan")), "keep");

  // Yes writes it, names the recording and puts it first in the list.
  dialogs::QueueFileAnswer(Pan("old.pan").string());
  dialogs::QueueMsgBoxAnswer(vbYes);
  window->Menu("CXWJDZQ")->trigger();
  EXPECT_EQ(Read(Pan("old.pan")), FormatPanFile());
  EXPECT_EQ(KeyboardForm.FileName, Pan("old.pan").string());
  EXPECT_EQ(window->Menu("kbdzq(0)")->text().toStdString(), Pan("old.pan").string());
  EXPECT_EQ(Read(KeyboardRecentFilesPath()).substr(0, 1), "\"");
}

TEST_F(KeyboardWindowFiles, ADamagedRecordingIsRefusedAndTheOldOneStays) {
  Open();
  PlayOneNote();
  const std::string before = FormatPanFile();
  ASSERT_TRUE(WriteFileAtomic(Pan("bad.pan"), "0,0,0,0,0,0,0,0,0,0,0,0\r\n60,49,x\r\n"));
  dialogs::QueueFileAnswer(Pan("bad.pan").string());
  dialogs::QueueMsgBoxAnswer(vbOK);
  window->Command4->click();
  const std::vector<dialogs::AskedDialog> asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, MessageTexts.MsgOpenTitle);
  EXPECT_EQ(asked[1].kind, dialogs::DialogKind::MessageBox);
  EXPECT_EQ(asked[1].style, vbOKOnly | vbExclamation);
  EXPECT_NE(asked[1].text.find("bad.pan"), std::string::npos);
  EXPECT_EQ(FormatPanFile(), before);
  EXPECT_EQ(KeyboardForm.FileName, "");
}

TEST_F(KeyboardWindowFiles, OpenedRecordingsMoveToTheTopOfTheRecentList) {
  Open();
  PlayOneNote();
  std::string why;
  for (const char* name : {"a.pan", "b.pan", "c.pan"}) ASSERT_TRUE(SavePiano(Pan(name), why));
  for (const char* name : {"a.pan", "b.pan", "c.pan"}) {
    dialogs::QueueFileAnswer(Pan(name).string());
    window->Menu("HYJQ")->trigger();
  }
  window->Menu("kbdzq(2)")->trigger();
  EXPECT_EQ(KeyboardForm.FileName, Pan("a.pan").string());
  RecentList saved;
  ASSERT_TRUE(ReadRecentList(KeyboardRecentFilesPath(), saved));
  const std::vector<std::string> order = {Pan("a.pan").string(), Pan("c.pan").string(), Pan("b.pan").string(),
                                          kEmptyRecentEntry, kEmptyRecentEntry};
  EXPECT_EQ(std::vector<std::string>(saved.begin() + 1, saved.begin() + 6), order);
  const std::string bytes = Read(KeyboardRecentFilesPath());

  // The first one again: the list and its file are left alone.
  std::filesystem::remove(KeyboardRecentFilesPath());
  window->Menu("kbdzq(0)")->trigger();
  EXPECT_FALSE(std::filesystem::exists(KeyboardRecentFilesPath()));

  // The list comes back with the window.
  window.reset();
  ASSERT_TRUE(WriteFileAtomic(KeyboardRecentFilesPath(), bytes));
  KeyboardRecentFiles.fill(kEmptyRecentEntry);
  Open();
  EXPECT_EQ(window->Menu("kbdzq(1)")->text().toStdString(), Pan("c.pan").string());
}

TEST_F(KeyboardWindowFiles, TheReplayButtonReplaysLocksAndStops) {
  KeyboardWindow& w = Open();
  for (Qt::Key key : {Qt::Key_1, Qt::Key_3, Qt::Key_5}) {
    QTest::keyPress(&w, key);
    TestClock::Advance(300);
    QTest::keyRelease(&w, key);
    TestClock::Advance(100);
  }
  sink.Clear();
  bool locked = false;
  DuringReplayPass = [&] {
    locked = !w.Bars[0]->isEnabled() && !w.SSRibbon2[0]->isEnabled() && !w.Menu("A1")->isEnabled() &&
             w.Command6->text().toStdString() == "重奏停止";
  };
  w.Command6->click();
  EXPECT_TRUE(locked);
  EXPECT_EQ(SentWith(kOn).size(), 6u);
  EXPECT_EQ(w.Command6->text().toStdString(), "钢琴重奏");
  EXPECT_TRUE(w.Bars[0]->isEnabled());

  // Pressed again during a replay, the button stops it.
  sink.Clear();
  int passes = 0;
  DuringReplayPass = [&] {
    if (++passes == 350) w.Command6->click();
  };
  w.Command6->click();
  EXPECT_EQ(SentWith(kOn).size(), 2u) << "the note of the first 350 ms";
  EXPECT_EQ(Sent().back(), (SentMessage{0xC1, 0, 0})) << "the instrument again on the fresh output";
  EXPECT_EQ(w.Command6->text().toStdString(), "乐曲重奏");
  EXPECT_EQ(Settings.Int(si::KeyboardReplayOn), 0);
  EXPECT_TRUE(w.Command1->isEnabled());
}

// Closing is refused while a replay runs.
TEST_F(KeyboardWindowFiles, TheWindowStaysOpenDuringAReplay) {
  KeyboardWindow& w = Open();
  Type(&w, Qt::Key_1);
  TestClock::Advance(1000);
  Type(&w, Qt::Key_2);
  bool refused = false;
  int passes = 0;
  DuringReplayPass = [&] {
    if (++passes != 10) return;
    refused = !w.close();
    w.Command6->click();
  };
  w.Command6->click();
  EXPECT_TRUE(refused);
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace lor::test
