// The whole-score menu commands: MIDI import naming and failure, printing
// failures, the voice-count items.
#include <QAction>
#include <stdexcept>

#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "mainwin/commands/ScoreCommands.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/texts/MessageTexts.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class Commands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::StartMainWindow();
    ConnectScoreCommands(MainForm());
  }
  void SetUp() override {
    test::FreshScore();
    readPaths.clear();
    readResult = true;
    ReadMidiFileHook = [this](const std::string& path) {
      readPaths.push_back(path);
      return readResult;
    };
  }
  void TearDown() override {
    ReadMidiFileHook = nullptr;
    dialogs::ClearQueue();
  }
  std::vector<std::string> readPaths;
  bool readResult = true;
};

TEST(ScoreNameForMidiFile, ReplacesOnlyTheFilesOwnExtension) {
  const struct {
    const char* midi;
    const char* score;
  } cases[] = {
      {"C:\\曲\\song.MID", "C:\\曲\\song.mus"},
      {"C:\\曲\\song.mid", "C:\\曲\\song.mus"},
      {"/home/u/a.Mid", "/home/u/a.mus"},
      {"D:\\x.MID\\a.mid", "D:\\x.MID\\a.mus"},
      {"/music/x.mid/a.mid", "/music/x.mid/a.mus"},
      {"/music/x.mid/noext", "/music/x.mid/noext.mus"},
      {"/music/.mid", "/music/.mid.mus"},
      {"a.b.midi", "a.b.mus"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScoreNameForMidiFile(c.midi), c.score) << c.midi;
}

TEST_F(Commands, ImportNamesTheScoreAfterTheMidiFile) {
  dialogs::QueueFileAnswer("/tmp/曲/song.MID");
  EXPECT_TRUE(调入MIDI_Click(MainForm()));
  ASSERT_EQ(readPaths.size(), 1u);
  EXPECT_EQ(readPaths[0], "/tmp/曲/song.MID");
  EXPECT_EQ(CurrentFileName, "/tmp/曲/song.mus");
  EXPECT_EQ(ScoreTitle, "song");
  EXPECT_EQ(ImportedFromMidi, 1);
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u) << "an unmodified score asks nothing before the open dialog";
  EXPECT_EQ(asked[0].kind, dialogs::DialogKind::Open);
  EXPECT_EQ(asked[0].title, MessageTexts.MsgOpenTitle);
}

TEST_F(Commands, FailedImportLeavesTheScoreUntitled) {
  CurrentFileName = "/tmp/old.mus";
  ScoreTitle = "old";
  readResult = false;
  dialogs::QueueFileAnswer("/tmp/broken.mid");
  EXPECT_FALSE(调入MIDI_Click(MainForm()));
  EXPECT_EQ(readPaths.size(), 1u);
  EXPECT_EQ(CurrentFileName, "");
  EXPECT_EQ(ScoreTitle, "");
}

TEST_F(Commands, CancellingTheSaveQuestionOrTheDialogChangesNothing) {
  CurrentFileName = "/tmp/old.mus";
  Settings[si::ScoreModified] = 1;
  dialogs::QueueMsgBoxAnswer(vbCancel);
  EXPECT_FALSE(调入MIDI_Click(MainForm()));
  EXPECT_EQ(dialogs::Asked().size(), 1u) << "no open dialog after Cancel";

  Settings[si::ScoreModified] = 0;
  dialogs::ClearAsked();
  dialogs::QueueFileAnswer("");
  EXPECT_FALSE(调入MIDI_Click(MainForm()));
  EXPECT_TRUE(readPaths.empty());
  EXPECT_EQ(CurrentFileName, "/tmp/old.mus");
}

TEST_F(Commands, MenuItemIsOffWithoutAReader) {
  ReadMidiFileHook = nullptr;
  EXPECT_FALSE(调入MIDI_Click(MainForm()));
  EXPECT_TRUE(dialogs::Asked().empty());
}

// Print failures: no printer at all, and an error thrown inside the job.
TEST_F(Commands, FailedPrintRestoresModeAndLayoutAndAdvises) {
  const PrintJobHooks saved = PrintHooks;
  int layouts = 0;
  PrintHooks.LayoutMainWindow = [&layouts] { ++layouts; };
  PrintHooks.AskPageOffset = nullptr;
  PrintHooks.ChoosePages = [](std::int32_t, std::int32_t&, std::int32_t&) -> bool {
    throw std::runtime_error("printer gone");
  };
  RecordingSurface printer(800, 1100, 15.0, true);
  Surface* const screen = PrintTarget;
  for (Surface* target : {static_cast<Surface*>(nullptr), static_cast<Surface*>(&printer)}) {
    PrintMode = 0;
    layouts = 0;
    dialogs::ClearAsked();
    dialogs::QueueMsgBoxAnswer(vbOK);
    EXPECT_FALSE(PrintOnPrinter(target));
    EXPECT_EQ(PrintMode, 0);
    EXPECT_EQ(PrintTarget, screen) << "nothing keeps drawing on a printer that is gone";
    EXPECT_GE(layouts, 1) << "the window is laid out for the screen again";
    const auto asked = dialogs::Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().text, MessageTexts.MsgPrinterDriverAdvice);
  }
  PrintHooks = saved;
}

TEST_F(Commands, EveryVoiceCountItemAsksForItsCount) {
  const int before = Settings.Int(si::VoiceCount);
  for (const VoiceCountItem& item : VoiceCountItems()) {
    if (item.count == before) continue;
    dialogs::ClearAsked();
    dialogs::QueueMsgBoxAnswer(vbNo);
    QAction* menu = MainForm().Menu(QString::fromUtf8(item.name));
    ASSERT_NE(menu, nullptr) << item.name;
    menu->trigger();
    EXPECT_EQ(dialogs::Asked().size(), 1u) << item.name << " runs the voice-count change once";
    EXPECT_EQ(Settings.Int(si::VoiceCount), before) << "No keeps the count";
  }
}

}  // namespace
}  // namespace lor
