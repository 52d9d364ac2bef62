// The whole-score menu commands: MIDI import naming and failure, printing
// failures, the voice-count items.
#include <QAction>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "dialogs/midiimport/MidiImportOptionsWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/commands/ScoreCommands.h"
#include "mainwin/preview/PrintCommands.h"
#include "texts/MessageTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// One main window serves every test of the suite. Each test starts from a fresh score, and
// clearing the dialog queue afterwards keeps an answer it did not use from reaching the next test.
class Commands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::StartMainWindow();
    // This runs once on the shared window rather than in SetUp; the voice-count test at the end
    // counts exactly one question per triggered item.
    ConnectScoreCommands(MainForm());
  }
  void SetUp() override { test::FreshScore(); }
  void TearDown() override { dialogs::ClearQueue(); }

  // A copy of a checked-in MIDI file under another name in the scratch folder.
  static std::string MidiCopy(const char* fixture, const std::string& name) {
    // The folder name puts a non-ASCII character into every path, so the imports and the save
    // beside them are tried with such paths too.
    const std::filesystem::path target = test::DataFolder() / "曲" / name;
    std::filesystem::create_directories(target.parent_path());
    // Two tests copy to the same "song.MID"; without overwriting, copy_file would throw on the
    // second copy.
    std::filesystem::copy_file(std::filesystem::path(LOR_SOURCE_DIR) / "tests/midi/fixtures" / fixture, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target.string();
  }
};

// The extension is matched in any letter case and only at the end of the last path component:
// "D:\x.MID\a.mid" keeps its folder's ".MID". A name that is nothing but ".mid" counts as having
// no extension, so the new one is appended.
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
  for (const auto& c : cases) EXPECT_EQ(ScoreNameForMidiFile(c.midi, ".mus"), c.score) << c.midi;
  EXPECT_EQ(ScoreNameForMidiFile("/曲/song.MID", ".mjp"), "/曲/song.mjp");
}

// An imported score is untitled: Ctrl+S asks for a name, proposing the
// MIDI file's name in the program's own file type, and the score then has
// the chosen name.
TEST_F(Commands, AnImportedScoreAsksForANameAtItsFirstSave) {
  const std::string path = MidiCopy("minuet.mid", "song.MID");
  dialogs::QueueFileAnswer(path);
  // The options window is modal and opens inside the import call, so the action that presses its
  // button has to be in place before that call.
  test::WhenModal<MidiImportOptionsWindow> options([](MidiImportOptionsWindow& w) { w.Command1->click(); });
  ASSERT_TRUE(调入MIDI_Click(MainForm()));
  EXPECT_EQ(CurrentFileName, "");
  // The extension comes from the window, so the test does not depend on which file type the
  // program saves.
  const std::string own = MainForm().SaveFileKind().extension;
  const std::string chosen = (test::DataFolder() / "曲" / ("saved" + own)).string();
  // A file left by an earlier run would satisfy the existence check below even if nothing had been
  // saved.
  std::filesystem::remove(chosen);
  // Drops the record of the import's open dialog, so that the save dialog is the single entry
  // checked below.
  dialogs::ClearAsked();
  dialogs::QueueFileAnswer(chosen);
  EXPECT_TRUE(MainForm().M14_Click());
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, dialogs::DialogKind::Save);
  EXPECT_EQ(asked[0].initial, ScoreNameForMidiFile(path, own));
  EXPECT_EQ(CurrentFileName, chosen);
  EXPECT_TRUE(std::filesystem::exists(chosen));
  EXPECT_FALSE(std::filesystem::exists(ScoreNameForMidiFile(path, ".mus")));
}

TEST_F(Commands, ImportOpensTheFileAsAScoreNamedAfterIt) {
  const std::string path = MidiCopy("minuet.mid", "song.MID");
  dialogs::QueueFileAnswer(path);
  test::WhenModal<MidiImportOptionsWindow> options([](MidiImportOptionsWindow& w) { w.Command1->click(); });
  EXPECT_TRUE(调入MIDI_Click(MainForm()));
  EXPECT_TRUE(options.acted()) << "the options window comes before the analysis";
  EXPECT_EQ(ScoreTitle, "song");
  EXPECT_EQ(ImportedFromMidi, 1);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  EXPECT_EQ(Settings.Int(si::MeterNumerator), 3);
  const auto asked = dialogs::Asked();
  // The options window is not recorded among these dialogs, which leaves the open dialog as the
  // only entry.
  ASSERT_EQ(asked.size(), 1u) << "an unmodified score asks nothing before the open dialog";
  EXPECT_EQ(asked[0].kind, dialogs::DialogKind::Open);
  EXPECT_EQ(asked[0].title, MessageTexts.MsgOpenTitle);
}

// 调入MIDI makes numbered rows whatever score was open before, one of the
// staff edition's among them, as the help says; a refused file leaves the
// open score's voices as they were.
TEST_F(Commands, AnImportMakesNumberedRowsWhateverScoreWasOpen) {
  const std::string staffEditionScore = std::string(LOR_SOURCE_DIR) + "/tests/lornum/core/fixtures/v50.mjp";
  // Each case prepares the open score on top of a fresh one; the first adds nothing, so the import
  // meets the fresh score itself.
  const struct {
    const char* what;
    std::function<void()> open;
  } cases[] = {
      {"after a numbered score", [] {}},
      {"after the staff edition's score", [&] { ASSERT_TRUE(MainForm().OpenScore(staffEditionScore)); }},
      {"after a score of staves", [] { ResetVoiceNotation(kStaffNotation); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::FreshScore();
    // A failed ASSERT inside the lambda returns only from the lambda; this wrapper makes it end
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(c.open());
    dialogs::QueueFileAnswer(MidiCopy("minuet.mid", "numbered.mid"));
    test::WhenModal<MidiImportOptionsWindow> options([](MidiImportOptionsWindow& w) { w.Command1->click(); });
    ASSERT_TRUE(调入MIDI_Click(MainForm()));
    ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
    int numbered = 0, staff = 0;
    // The imported file gives two voices, hence two rows. Code -1 marks a numbered note, and each
    // comparison adds 0 or 1 to its counter.
    for (int row = 0; row < 2; ++row) {
      EXPECT_EQ(IsStaffLine(row), 0) << "row " << row;
      for (int column = FirstNoteColumn; column < ColumnCount; ++column)
        for (int slot = -3; slot <= 44; ++slot) {
          const std::int16_t code = ScoreGrid.Get(column, slot, row).SymbolCode;
          numbered += code == -1;
          staff += code == kCodeStaffNote;
        }
    }
    // Without this check, an import that placed no notes at all would also pass the test for zero
    // staff notes.
    EXPECT_GT(numbered, 0);
    EXPECT_EQ(staff, 0);
  }

  test::FreshScore();
  ResetVoiceNotation(kStaffNotation);
  const std::string broken = (test::DataFolder() / "broken.mid").string();
  // The length 14 is given because the literal contains zero bytes; without it the string would
  // end after "MThd". The bytes form a bare MIDI header: length 6, format 1, one track, division
  // 0, and then no track follows.
  ASSERT_TRUE(WriteFileAtomic(broken, std::string("MThd\0\0\0\6\0\1\0\1\0\0", 14)));
  dialogs::QueueFileAnswer(broken);
  dialogs::QueueMsgBoxAnswer(vbOK);
  EXPECT_FALSE(调入MIDI_Click(MainForm()));
  EXPECT_NE(IsStaffLine(0), 0) << "the open score's voices stay staves";
  ResetVoiceNotation(1);
}

// "美化乐谱" on an imported score tidies its numbered rows, keeping every
// note, as one step; a score without numbered rows is told why not.
TEST_F(Commands, BeautifyingAnImportedScoreTidiesItOrSaysWhyNot) {
  dialogs::QueueFileAnswer(MidiCopy("minuet.mid", "tidy.mid"));
  test::WhenModal<MidiImportOptionsWindow> options([](MidiImportOptionsWindow& w) { w.Command1->click(); });
  ASSERT_TRUE(调入MIDI_Click(MainForm()));
  // Counts the cells with a negative code over all rows in use. The column loop runs up to
  // ColumnCount inclusive, so InRange is asked before each Get.
  auto notes = [] {
    int count = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int c = FirstNoteColumn; c <= ColumnCount; ++c)
        for (int slot = 0; slot <= 44; ++slot)
          if (ScoreGrid.InRange(c, slot, row) && ScoreGrid.Get(c, slot, row).SymbolCode < 0) ++count;
    return count;
  };
  const int before = notes();
  ASSERT_GT(before, 0);
  // The import may have set the flag; clearing it means that the 1 found below comes from the
  // tidying command.
  Settings[si::ScoreModified] = 0;
  dialogs::ClearAsked();
  MainForm().Menu(QStringLiteral("mhyp"))->trigger();
  EXPECT_TRUE(dialogs::Asked().empty());
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1) << "the score was tidied";
  EXPECT_EQ(notes(), before) << "no note is lost";

  // With the voices turned into staves there is no numbered row to tidy, so the same menu item
  // must now explain itself in one message.
  ResetVoiceNotation(kStaffNotation);
  dialogs::QueueMsgBoxAnswer(vbOK);
  MainForm().Menu(QStringLiteral("mhyp"))->trigger();
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_NE(dialogs::Asked()[0].text.find("美化乐谱"), std::string::npos);
  ResetVoiceNotation(1);
}

TEST_F(Commands, RefusedFileLeavesTheScoreItsNameAndTitle) {
  test::PutNote(5, 0, 3, 12);
  CurrentFileName = "/tmp/old.mus";
  ScoreTitle = "old";
  const std::string path = (test::DataFolder() / "broken.mid").string();
  ASSERT_TRUE(WriteFileAtomic(path, std::string("MThd\0\0\0\6\0\1\0\1\0\0", 14)));
  dialogs::QueueFileAnswer(path);
  dialogs::QueueMsgBoxAnswer(vbOK);
  EXPECT_FALSE(调入MIDI_Click(MainForm()));
  EXPECT_EQ(CurrentFileName, "/tmp/old.mus");
  EXPECT_EQ(ScoreTitle, "old");
  // Degree n is stored as bit n - 1, so the degree 3 put in above reads back as 1 << 2 = 4.
  EXPECT_EQ(ScoreGrid.Get(5, 23, 0).DegreeBit, 4) << "the note of the old score is still there";
  const auto asked = dialogs::Asked();
  // The first entry is the open dialog, the second the message about the refused file.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[1].text.find("当前乐曲没有改动"), std::string::npos) << asked[1].text;
}

TEST_F(Commands, CancellingTheSaveQuestionOrTheDialogChangesNothing) {
  CurrentFileName = "/tmp/old.mus";
  // The modified flag brings up the save question, and Cancel there must end the command before
  // any file is asked for.
  Settings[si::ScoreModified] = 1;
  dialogs::QueueMsgBoxAnswer(vbCancel);
  EXPECT_FALSE(调入MIDI_Click(MainForm()));
  EXPECT_EQ(dialogs::Asked().size(), 1u) << "no open dialog after Cancel";

  // With the flag cleared no save question comes first, so the queued file answer goes to the open
  // dialog.
  Settings[si::ScoreModified] = 0;
  dialogs::ClearAsked();
  dialogs::QueueFileAnswer("");
  EXPECT_FALSE(调入MIDI_Click(MainForm()));
  EXPECT_EQ(CurrentFileName, "/tmp/old.mus");
}

TEST_F(Commands, MenuItemIsOn) {
  const QAction* item = MainForm().Menu(QStringLiteral("调入MIDI"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
}

// Print failures: no printer at all, and an error thrown inside the job.
TEST_F(Commands, FailedPrintRestoresModeAndLayoutAndAdvises) {
  // The hooks are global, so they are kept here and put back at the end for later tests.
  const PrintJobHooks saved = PrintHooks;
  int layouts = 0;
  PrintHooks.LayoutMainWindow = [&layouts] { ++layouts; };
  PrintHooks.AskPageOffset = nullptr;
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) -> bool {
    throw std::runtime_error("printer gone");
  };
  RecordingSurface printer(800, 1100, 15.0, true);
  Surface* const screen = PrintTarget;
  // The null target stands for having no printer; the recording surface lets the job start and
  // reach the throwing hook. The casts give both list elements one type, which the braced list
  // needs.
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
    // Both failures end in the same advice. Only the last dialog is compared, so others may come
    // before it.
    EXPECT_EQ(asked.back().text, "请至少要安装一个打印机驱动程序！控制面板-》打印机和传真-》安装打印机");
  }
  PrintHooks = saved;
}

TEST_F(Commands, EveryVoiceCountItemAsksForItsCount) {
  const int before = Settings.Int(si::VoiceCount);
  for (const VoiceCountItem& item : VoiceCountItems()) {
    // For the item of the current count, the check that No keeps the count would hold whatever the
    // command did.
    if (item.count == before) continue;
    dialogs::ClearAsked();
    dialogs::QueueMsgBoxAnswer(vbNo);
    QAction* menu = MainForm().Menu(QString::fromUtf8(item.name));
    ASSERT_NE(menu, nullptr) << item.name;
    menu->trigger();
    // A handler connected twice would ask twice, which this exact count catches.
    EXPECT_EQ(dialogs::Asked().size(), 1u) << item.name << " runs the voice-count change once";
    EXPECT_EQ(Settings.Int(si::VoiceCount), before) << "No keeps the count";
  }
}

}  // namespace
}  // namespace lor
