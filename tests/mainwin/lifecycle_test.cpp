// The main window's life: the timer's steps, the title marquee, the
// activation, and what closing refuses, keeps and writes.
#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/NumberedNoteEntry.h"
#include "mainwin/MainWindow.h"
#include "mainwin/files/SettingsFile.h"
#include "mainwin/preview/PrintCommands.h"
#include "texts/MessageTexts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ItemFile.h"
#include "platform/MidiOut.h"
#include "render/Coordinates.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

// Runs the main window through timer ticks, activation, closing and reloading, and checks what
// each leaves in the settings, the title, the MIDI output and the settings file. Ticks are made by
// calling the timer handler directly, with the state it reads set up just before. MIDI messages
// end in a recording sink, and dialogs take their answers from a queue filled in advance. Tests
// that need a fresh window destroy the shared one and let MainForm() build the next.
constexpr int kYes = 6;

class Lifecycle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }
  void SetUp() override {
    test::FreshScore();
    SetMidiOutTestSink(&sink);
    for (int index : {si::KeyboardWindowActive, si::MidiKeyboardEntry, si::PlayStatus, si::ConvertPickMode,
                      si::NewsPresent, si::AutosaveTick, si::ScrollByVoices, si::KeepSessionOptions})
      Settings[index] = 0;
    Settings[si::SafetyOff] = 1;
    // The tick that sends a pending note-off turns this from 0 to 1, so 1 is the state with
    // nothing left to send.
    Settings[si::AuditionBusy] = 1;
  }
  void TearDown() override {
    // The sink is a member of the fixture, so the output is closed while the sink still exists,
    // and the pointer is withdrawn before the sink goes.
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
  }
  static MainWindow& form() { return MainForm(); }

  RecordingMidiSink sink;
};

TEST_F(Lifecycle, TheTimerSendsTheNoteOffAndCountsTowardsTheSafetyCopyAlsoDuringEntry) {
  ASSERT_EQ(OpenMidiOut(), 0);
  // The 0 is no setting here but stands for the pass without any entry mode.
  for (int entryFlag : {si::KeyboardWindowActive, si::MidiKeyboardEntry, 0}) {
    SCOPED_TRACE(entryFlag);
    sink.Clear();
    if (entryFlag != 0) Settings[entryFlag] = 1;
    // The message is packed with its first byte lowest: 0x00403C80 goes out as 80 3C 40. It was
    // due 100 ms after a start 1000 ms ago, so this tick finds it overdue.
    AuditionNoteOff = {0x00403C80u, timeGetTime() - 1000, 100};
    Settings[si::AuditionBusy] = 0;
    const float ticks = Settings[si::AutosaveTick];
    form().Timer1_Timer();
    ASSERT_EQ(sink.Count(), 1u);
    EXPECT_EQ(sink.Messages()[0].bytes, (std::vector<std::uint8_t>{0x80, 0x3C, 0x40}));
    EXPECT_EQ(Settings.Int(si::AuditionBusy), 1);
    EXPECT_EQ(Settings[si::AutosaveTick], ticks + 1);
    if (entryFlag != 0) Settings[entryFlag] = 0;
  }
  // A note-off that is not due yet waits.
  sink.Clear();
  // Due only 60000 ms from now, so the tick must send nothing.
  AuditionNoteOff = {0x00403C80u, timeGetTime(), 60000};
  Settings[si::AuditionBusy] = 0;
  form().Timer1_Timer();
  EXPECT_EQ(sink.Count(), 0u);
  Settings[si::AuditionBusy] = 1;
}

// MIDI-keyboard entry and the numbered input method alike.
TEST_F(Lifecycle, DuringEntryTheTickMovesTheEntryCursorLabel) {
  for (const bool numbered : {false, true}) {
    Settings[si::MidiKeyboardEntry] = numbered ? 0 : 1;
    NumberedInputOn = numbered ? 1 : 0;
    KeyboardCursor.EntryCursorRow = 0;
    KeyboardCursor.EntryCursorColumn = FirstNoteColumn + 2;
    form().Timer1_Timer();
    const QPoint first = form().Label1->pos();
    // Four columns further on in the same row: the label has to move right and keep its height.
    KeyboardCursor.EntryCursorColumn = FirstNoteColumn + 6;
    form().Timer1_Timer();
    EXPECT_GT(form().Label1->x(), first.x()) << numbered;
    EXPECT_EQ(form().Label1->y(), first.y()) << numbered;
  }
  // SetUp does not touch this global, so leaving it on would carry numbered entry into the next
  // test.
  NumberedInputOn = 0;
}

TEST_F(Lifecycle, ScrollStepFollowsTheVoiceCountOnlyWhenAskedAndAboveFour) {
  const int rows = VisibleRowCount();
  ASSERT_NE(rows, 0);
  struct Case {
    int byVoices, voices, step;
  } cases[] = {{1, 8, 8}, {1, 4, rows}, {0, 8, rows}};
  const float voices = Settings[si::VoiceCount];
  for (const Case& c : cases) {
    Settings[si::ScrollByVoices] = static_cast<float>(c.byVoices);
    Settings[si::VoiceCount] = static_cast<float>(c.voices);
    form().Timer1_Timer();
    EXPECT_EQ(form().VScroll1->pageStep(), c.step) << c.byVoices << " " << c.voices;
  }
  Settings[si::VoiceCount] = voices;
}

// News runs through the caption once at the chosen speed; then a random
// tip of 1 to 33 follows. Without news the title keeps its caption.
TEST_F(Lifecycle, TheMarqueeRunsATipThroughTheTitleAtTheChosenSpeed) {
  const std::string savedTip = TipTexts[0];
  const float savedStep = Settings[si::MarqueeStepMs];
  TipTexts[0] = "提示ABC";
  Settings[si::TipIndex] = 0;
  // Counts characters, not bytes: two Chinese signs and three letters make 5, although the UTF-8
  // string is longer.
  Settings[si::TipLength] = 5;
  Settings[si::MarqueeWindow] = 0;
  Settings[si::MarqueeWindow + 1] = 0;
  Settings[si::MarqueeStepMs] = 200;
  CurrentFileName.clear();
  const QString prefix = QString::fromStdString(ProgramTitle()) + QString(11, ' ');
  std::uint32_t now = 1000;
  form().StepTitleMarquee(now);
  // The moving part is 46 characters wide. The first step shows 45 ideographic spaces and one sign
  // of the tip; each further step drops a space and adds a sign.
  EXPECT_EQ(form().windowTitle(), prefix + QString(45, QChar(0x3000)) + "提");
  form().StepTitleMarquee(now + 150);
  EXPECT_EQ(Settings.Int(si::MarqueeWindow + 1), 1) << "not yet a step's time later";
  // Steps at 1201, 1402 and 1603 bring the tip to four signs. The first comes 201 ms after the
  // step at 1000, so the refused call at 1150 must not have restarted the wait.
  for (int i = 0; i < 3; ++i) form().StepTitleMarquee(now += 201);
  EXPECT_EQ(form().windowTitle(), prefix + QString(42, QChar(0x3000)) + "提示AB");
  int steps = 4;
  // The pair 0 and 1 is the state right after a first step, so the loop ends when the next tip has
  // begun. The limit of 100 stops it if that never happens.
  while (Settings.Int(si::MarqueeWindow) != 0 || Settings.Int(si::MarqueeWindow + 1) != 1) {
    form().StepTitleMarquee(now += 201);
    if (++steps > 100) break;
  }
  // The tip takes 45 + 5 steps to run through, and the 51st is the first step of the next one.
  EXPECT_EQ(steps, 45 + 5 + 1);
  EXPECT_GE(Settings.Int(si::TipIndex), 1);
  EXPECT_LE(Settings.Int(si::TipIndex), 33);

  // The timer steps the marquee only while news runs, whatever speed is
  // chosen ("停止" is 0).
  struct Case {
    int news, step;
    bool runs;
  } cases[] = {{0, 0, false}, {0, 500, false}, {0, 200, false}, {1, 0, true}, {1, 500, true}};
  for (const Case& c : cases) {
    Settings[si::MarqueeStepMs] = static_cast<float>(c.step);
    Settings[si::NewsPresent] = static_cast<float>(c.news);
    form().StepTitleMarquee(timeGetTime() - 10000);  // the last step long ago
    // Puts the plain caption back, so that what is checked below can only come from the timer
    // tick.
    form().ClearTitleMarquee();
    form().Timer1_Timer();
    if (c.runs)
      EXPECT_TRUE(form().windowTitle().startsWith(prefix)) << c.news << " " << c.step;
    else
      EXPECT_EQ(form().windowTitle().toStdString(), ProgramTitle()) << c.news << " " << c.step;
  }

  Settings[si::NewsPresent] = 0;
  Settings[si::MarqueeStepMs] = savedStep;
  TipTexts[0] = savedTip;
  form().ClearTitleMarquee();
}

TEST_F(Lifecycle, ActivationReopensAClosedMidiOutput) {
  CloseMidiOut();
  ASSERT_EQ(MidiOutIsOpen, 0);
  form().Form_Activate();
  EXPECT_EQ(MidiOutIsOpen, 1);
  // MidiOutIsOpen would also read 1 after a close and reopen; only the unchanged handle shows that
  // nothing was reopened.
  const MidiOutHandle handle = hMidiOut;
  form().Form_Activate();
  EXPECT_EQ(hMidiOut, handle) << "an open output is left as it is";
}

TEST_F(Lifecycle, ClosingIsRefusedInEveryBusyStateAndWhenTheSaveFails) {
  for (int flag : {si::ConvertPickMode, si::KeyboardWindowActive, si::MidiKeyboardEntry}) {
    // Empties the record of earlier questions, so that the count of 1 below belongs to this close
    // alone.
    dialogs::ClearAsked();
    Settings[flag] = 1;
    EXPECT_FALSE(form().close()) << flag;
    ASSERT_EQ(dialogs::Asked().size(), 1u);
    EXPECT_EQ(dialogs::Asked()[0].text, MessageTexts.MsgCannotCloseNow);
    Settings[flag] = 0;
  }
  // Yes to "save?" on an untitled score, then the save-as dialog is
  // cancelled: the window stays with the score.
  test::PutNote(6, 0, 4, 12);
  Settings[si::ScoreModified] = 1;
  // The answers must be queued before close(), which runs its dialogs within the call: first the
  // save question, then the file name.
  dialogs::QueueMsgBoxAnswer(kYes);
  dialogs::QueueFileAnswer("");
  EXPECT_FALSE(form().close());
  EXPECT_EQ(ScoreGrid.Get(6, 23, 0).DegreeBit, 8);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  EXPECT_EQ(Settings.Int(si::Exiting), 1) << "closing was asked for";
  Settings[si::ScoreModified] = 0;
}

// The value of item `n` (1-based) of the settings line.
std::string SettingsItem(int n) {
  std::string bytes;
  std::ifstream in(SettingsFilePath(), std::ios::binary);
  std::getline(in, bytes);
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = bytes.find(',', start) + 1;
  return bytes.substr(start, bytes.find(',', start) - start);
}

TEST_F(Lifecycle, ClosingWritesTheOptionsAndTheNormalEndAndUnloadsThePreview) {
  struct Case {
    float keep;
    const char* tiePasses;  // item 12 after the close
  } cases[] = {{0, "0"}, {1, "1"}};
  for (const Case& c : cases) {
    Settings[si::TieProcessPasses] = 1;
    Settings[si::KeepSessionOptions] = c.keep;
    // Stores a 1 for item 12 before the run changes the option to 0. With keep 0 the close writes
    // the changed 0; with keep 1 the file still holds the stored 1.
    ASSERT_TRUE(Saveini1());
    Settings[si::TieProcessPasses] = 0;  // changed during the run
    // The preview and the MIDI output must exist before the close, or the checks that they are
    // gone would prove nothing.
    LayoutPrintPreviewWindow();
    ASSERT_NE(PrintPreview(), nullptr);
    ASSERT_EQ(OpenMidiOut(), 0);
    ASSERT_TRUE(form().close());
    EXPECT_EQ(SettingsItem(12), c.tiePasses) << "keep " << c.keep;
    EXPECT_EQ(SettingsItem(24), "0") << "a normal end";
    EXPECT_EQ(SettingsItem(6), c.keep == 0 ? "0" : "1");
    EXPECT_EQ(MidiOutIsOpen, 0);
    EXPECT_EQ(PrintPreview(), nullptr);
    // The next run's window.
    DestroyMainForm();
    MainForm();
  }
  Settings[si::KeepSessionOptions] = 0;
  Settings[si::TieProcessPasses] = 1;
}

TEST_F(Lifecycle, LoadingSetsTheIconOnlyFromAnExistingFile) {
  const fs::path icon = test::DataFolder() / "little.ico";
  fs::remove(icon);
  // The icon is read while a window loads, so each change to the file needs a new window to show.
  DestroyMainForm();
  EXPECT_TRUE(MainForm().windowIcon().isNull());
  EXPECT_TRUE(MainForm().Timer1->isActive());
  // A tiny PNG picture serves as the icon file.
  static const unsigned char kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4,
      0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0,
      0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
      0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the next window loads it.
  std::ofstream(icon, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
  DestroyMainForm();
  EXPECT_FALSE(MainForm().windowIcon().isNull());
  fs::remove(icon);
  // Rebuilds the window once more without the file, so that later tests do not inherit the icon.
  DestroyMainForm();
  MainForm();
}

}  // namespace
}  // namespace lor
