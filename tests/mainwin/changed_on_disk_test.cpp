// Two running copies of the program on one score: the save command of the
// main window ("乐曲存盘") over a file that the other copy saved meanwhile
// asks which work stays, and replaces nothing unasked. Compiled into each
// program's window tests, since both save through the same command.
#include <filesystem>
#include <string>

#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "texts/MessageTexts.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

constexpr int kNoteSlot = 23;

class ChangedOnDisk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }
  void SetUp() override {
    test::FreshScore();
    folder_ = test::DataFolder() / "changed_on_disk";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ScoreTitle = "两个窗口";
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string Bytes(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
  // The saved note of a column, as the file's cell record starts.
  static bool FileHoldsNote(const fs::path& path, int column) {
    return Bytes(path).find("\n" + std::to_string(column) + "," + std::to_string(kNoteSlot) + ",") != std::string::npos;
  }
  static bool ScoreHoldsNote(int column) { return ScoreGrid.Get(column, kNoteSlot, 0).SymbolCode != 0; }
  static void RemoveNote(int column) {
    ScoreGrid.At(column, kNoteSlot, 0).SymbolCode = 0;
    ScoreGrid.At(column, 46, 0).SymbolCode -= 1;
  }

  // The other copy of the program saves the file with a note in `column`
  // added to what it read: its own save, a new file renamed over the old.
  void OtherCopySavesWith(const fs::path& file, int column) {
    test::PutNote(column, 0, 5, 12);
    const fs::path scratch = folder_ / "other-copy.mjp";
    ASSERT_TRUE(SaveScoreFile(scratch.string()));
    ASSERT_TRUE(WriteFileAtomic(file, Bytes(scratch)));
    RemoveNote(column);
  }

  // This window's score: a note in column 10, saved as `file`.
  void OpenedAndSaved(const fs::path& file) {
    test::PutNote(10, 0, 1, 12);
    CurrentFileName = file.string();
    ASSERT_TRUE(MainForm().M14_Click());
    ASSERT_TRUE(dialogs::Asked().empty()) << "a file this window wrote itself is saved without a question";
  }

  fs::path folder_;
};

// The other copy adds a note in column 12 and saves; this window adds one
// in column 14 and saves. Each answer keeps both works somewhere.
TEST_F(ChangedOnDisk, ASaveOverTheOtherCopysSaveAsksWhichWorkStays) {
  const struct {
    int answer;
    const char* keeps;
    bool fileHasMine, fileHasTheirs, scoreHasMine, scoreHasTheirs, modified, elsewhere;
  } cases[] = {
      {vbYes, "mine over theirs", true, false, true, false, false, false},
      {vbNo, "theirs, reloaded", false, true, false, true, false, false},
      {vbCancel, "both, mine elsewhere", false, true, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keeps);
    test::FreshScore();
    ScoreTitle = "两个窗口";
    const fs::path file = folder_ / "同一首曲子.mjp";
    const fs::path mine = folder_ / "我的.mjp";
    fs::remove(file);
    fs::remove(mine);
    OpenedAndSaved(file);
    OtherCopySavesWith(file, 12);
    test::PutNote(14, 0, 3, 12);
    Settings[si::ScoreModified] = 1;
    const std::string theirs = Bytes(file);

    dialogs::QueueMsgBoxAnswer(c.answer);
    if (c.elsewhere) dialogs::QueueFileAnswer(mine.string());
    MainForm().M14_Click();

    const auto asked = dialogs::Asked();
    ASSERT_FALSE(asked.empty()) << "the save asks before it replaces the other copy's work";
    EXPECT_EQ(asked[0].title, MessageTexts.MsgChangedOnDiskTitle);
    EXPECT_EQ(asked[0].text.rfind(file.string() + "\r", 0), 0u) << asked[0].text;
    EXPECT_EQ(asked[0].style, 563) << "Yes, No and Cancel, the safe Cancel the default";
    EXPECT_EQ(FileHoldsNote(file, 14), c.fileHasMine);
    EXPECT_EQ(FileHoldsNote(file, 12), c.fileHasTheirs);
    if (c.fileHasTheirs) {
      EXPECT_EQ(Bytes(file), theirs) << "the other copy's file stays as it saved it";
    }
    EXPECT_TRUE(FileHoldsNote(file, 10));
    EXPECT_EQ(ScoreHoldsNote(14), c.scoreHasMine);
    EXPECT_EQ(ScoreHoldsNote(12), c.scoreHasTheirs);
    EXPECT_EQ(Settings.Int(si::ScoreModified) != 0, c.modified);
    if (c.elsewhere) {
      EXPECT_TRUE(FileHoldsNote(mine, 14));
      EXPECT_FALSE(FileHoldsNote(mine, 12));
      EXPECT_EQ(CurrentFileName, mine.string());
    } else {
      EXPECT_EQ(CurrentFileName, file.string());
      EXPECT_FALSE(fs::exists(mine));
    }

    // What this window has now read or written is what the file holds: the
    // next save asks nothing.
    dialogs::ClearAsked();
    ASSERT_TRUE(MainForm().M14_Click());
    EXPECT_TRUE(dialogs::Asked().empty()) << dialogs::Asked()[0].text;
  }
}

// Nothing of another's work is at stake: the same bytes saved again by the
// other copy, or the file removed, or the file opened afresh after the
// other copy's save.
TEST_F(ChangedOnDisk, NoQuestionWhenNoOtherWorkWouldBeReplaced) {
  const fs::path file = folder_ / "song.mjp";
  OpenedAndSaved(file);

  ASSERT_TRUE(WriteFileAtomic(file, Bytes(file)));
  EXPECT_TRUE(MainForm().M14_Click());
  EXPECT_TRUE(dialogs::Asked().empty()) << "the same score written again";

  fs::remove(file);
  EXPECT_TRUE(MainForm().M14_Click());
  EXPECT_TRUE(dialogs::Asked().empty()) << "a removed file";
  EXPECT_TRUE(FileHoldsNote(file, 10));

  OtherCopySavesWith(file, 12);
  ASSERT_TRUE(MainForm().OpenScore(file.string()));
  ASSERT_TRUE(ScoreHoldsNote(12));
  test::PutNote(14, 0, 3, 12);
  EXPECT_TRUE(MainForm().M14_Click());
  EXPECT_TRUE(dialogs::Asked().empty()) << "the other copy's save, opened here before this save";
  EXPECT_TRUE(FileHoldsNote(file, 12));
  EXPECT_TRUE(FileHoldsNote(file, 14));
}

// A score of the staff edition saved by a program that writes another
// version would become a file the staff edition cannot open: the save asks
// first. A new file (its name proposed as the old staff files' import
// names its own) or no save keep the file as it was; the user may also
// replace it. The staff edition saves its own files without a question.
// The numbered edition used to rewrite the file without a word.
TEST_F(ChangedOnDisk, SavingAStaffEditionsScoreInAnotherVersionAsksFirst) {
  const bool staffEdition = std::string(ScoreFileTag()) == kStaffScoreFileTag;
  const fs::path fixture = fs::path(LOR_SOURCE_DIR) / "tests" / "core" / "fixtures" / "staff_score.mus";
  const struct {
    int answer;
    const char* what;
    bool saved, fileKept, newFile;
  } cases[] = {
      {vbYes, "a new file", true, true, true},
      {vbCancel, "nothing saved", false, true, false},
      {vbNo, "the old file replaced", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::FreshScore();
    const fs::path file = folder_ / "小夜曲.mus";
    // Under this program's own ending and filter: under the staff edition's
    // it would be a file that edition lists and then refuses.
    const fs::path renamed = folder_ / "小夜曲2005.mjp";
    fs::remove(renamed);
    ASSERT_TRUE(WriteFileAtomic(file, Bytes(fixture)));
    ASSERT_TRUE(MainForm().OpenScore(file.string()));
    test::PutNote(14, 0, 3, 12);
    Settings[si::ScoreModified] = 1;
    dialogs::ClearAsked();
    if (staffEdition) {
      EXPECT_TRUE(MainForm().M14_Click());
      EXPECT_TRUE(dialogs::Asked().empty()) << dialogs::Asked()[0].text;
      EXPECT_EQ(Bytes(file).rfind(std::string("\"") + kStaffScoreFileTag + "\"", 0), 0u);
      continue;
    }
    dialogs::QueueMsgBoxAnswer(c.answer);
    if (c.newFile) dialogs::QueueFileAnswer(renamed.string());
    EXPECT_EQ(MainForm().M14_Click(), c.saved);

    const auto asked = dialogs::Asked();
    ASSERT_FALSE(asked.empty()) << "the save asks before the staff edition is shut out";
    EXPECT_EQ(asked[0].title, MessageTexts.MsgStaffFileSaveTitle);
    EXPECT_EQ(asked[0].text.rfind(file.string() + "\r", 0), 0u) << asked[0].text;
    EXPECT_EQ(DecodeMsgBoxStyle(asked[0].style).defaultAnswer(), vbYes) << "a new file is the default";
    EXPECT_EQ(Bytes(file) == Bytes(fixture), c.fileKept);
    EXPECT_EQ(FileHoldsNote(file, 14), !c.fileKept);
    if (c.newFile) {
      ASSERT_EQ(asked.size(), 2u);
      EXPECT_EQ(asked[1].kind, dialogs::DialogKind::Save);
      EXPECT_EQ(asked[1].initial, renamed.string());
      EXPECT_EQ(asked[1].text, MainForm().OwnFileKind().filter);
      EXPECT_EQ(asked[1].text.find("*.mus"), std::string::npos) << asked[1].text;
      EXPECT_TRUE(FileHoldsNote(renamed, 14));
      EXPECT_EQ(CurrentFileName, renamed.string());
    } else {
      EXPECT_FALSE(fs::exists(renamed));
      EXPECT_EQ(CurrentFileName, file.string());
    }
    EXPECT_EQ(Settings.Int(si::ScoreModified) != 0, !c.saved);
  }
}

// The question also stands in the way of the save that closing the window
// offers: a reload answer keeps the window open on the other copy's score.
TEST_F(ChangedOnDisk, TheSaveBeforeClosingAsksToo) {
  const fs::path file = folder_ / "song.mjp";
  OpenedAndSaved(file);
  OtherCopySavesWith(file, 12);
  test::PutNote(14, 0, 3, 12);
  Settings[si::ScoreModified] = 1;

  dialogs::QueueMsgBoxAnswer(vbYes);  // save the changes?
  dialogs::QueueMsgBoxAnswer(vbNo);   // the file changed: reload it
  EXPECT_FALSE(MainForm().close()) << "the window stays open on the reloaded score";
  ASSERT_EQ(dialogs::Asked().size(), 2u);
  EXPECT_EQ(dialogs::Asked()[1].title, MessageTexts.MsgChangedOnDiskTitle);
  EXPECT_TRUE(ScoreHoldsNote(12));
  EXPECT_TRUE(FileHoldsNote(file, 12));
  EXPECT_FALSE(FileHoldsNote(file, 14));
  Settings[si::Exiting] = 0;
}

}  // namespace
}  // namespace lor
