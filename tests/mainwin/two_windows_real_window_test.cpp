// Two running copies of Lornum on one score, in real windows on an X server
// that xvfb-run starts: this test's own window and the built program run
// as a second process, which xdotool drives as a user does, with the keys
// and clicks of the window system. Each saves a note of its own; the copy
// whose save would replace the other's asks first ("文件已被改动") in its own
// window, and at the end both copies' notes are on disk. Screenshots of
// each stage go to the screenshot folder.
#include <QAbstractButton>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <string>

#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "mainwin/MainWindow.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtDialogs.h"
#include "render/Coordinates.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/NumberedProgramTest.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/ProgramWindows.h"
#include "tests/mainwin/RealWindow.h"
#include "texts/MessageTexts.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

constexpr const char* kShots = "lornum-two-windows";
constexpr int kNoteSlot = 23;

using TwoWindows = test::NumberedProgramTest;

// The built Lornum, started on a score as a user starts a second copy:
// the same program folder as this test's copy, its own working folder.
class SecondCopy : public test::ProgramWindows {
 public:
  SecondCopy(const fs::path& score, const fs::path& folder) : ProgramWindows("Lornum", {score.string()}, folder, {}) {}
};

std::string Bytes(const fs::path& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

// The file's note in `column` of the first row, as its cell record starts.
bool FileHoldsNote(const fs::path& path, int column) {
  return Bytes(path).find("\n" + std::to_string(column) + "," + std::to_string(kNoteSlot) + ",") != std::string::npos;
}

// This window's score picture point of a cell of the first row, from the
// main window's top left corner.
QPoint CellInWindow(int column) {
  MainWindow& form = MainForm();
  const QPoint inPicture(static_cast<int>(ColumnToX(column, 0) / 15) + 1, static_cast<int>(SlotToY(kNoteSlot, 0) / 15));
  return form.Pic0->mapTo(&form, inPicture);
}

// Brought to the front and given the keys as the other copy is: by the X
// server at its current time. A request of this process's own would carry
// the time of the last event it saw, and the server ignores a focus change
// older than the other copy's.
void ActivateThisWindow() {
  MainWindow& form = MainForm();
  const std::string window = std::to_string(form.winId());
  test::Xdotool("windowraise " + window + " windowfocus --sync " + window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

TEST_F(TwoWindows, EachCopysSaveOverTheOthersAsksAndBothNotesStayOnDisk) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  ASSERT_TRUE(fs::exists(LOR_XDOTOOL)) << "xdotool drives the second copy (tools/install-deps.sh installs it)";
  MainWindow& form = MainForm();
  const fs::path song = Home() / "同一首歌.mjp";
  const fs::path mine = Home() / "同一首歌-本窗口.mjp";
  const int bar1 = test::BarStart(0), bar2 = test::BarStart(1), bar3 = test::BarStart(2), bar4 = test::BarStart(3);

  // This copy writes the score: do in bar 1, saved.
  ScoreTitle = "同一首歌";
  test::TypeKey(Qt::Key_1);
  test::ClickCell(bar1, kNoteSlot);
  dialogs::QueueFileAnswer(song.string());
  test::TypeKey(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(FileHoldsNote(song, bar1));

  // A second copy opens the same file; its window takes this one's place
  // and size, so the cells stand where they stand here.
  SecondCopy second(song, Home() / "second");
  // Its main window, titled with the file's name (its splash comes first).
  std::string other;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !(other = second.WindowTitled(song.filename().string() + " - ")).empty(); }, 30000))
      << "the second copy shows its window";
  const QRect here = form.geometry();
  second.Place(other, here);
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.Geometry(other) == here; }, 10000))
      << "the second copy's window stands where this one stands";
  test::Screenshot(kShots, "1-second-copy-open");

  // This copy adds re in bar 2 and saves: the file is as it left it, no
  // question.
  ActivateThisWindow();
  dialogs::ClearAsked();
  test::TypeKey(Qt::Key_2);
  test::ClickCell(bar2, kNoteSlot);
  test::TypeKey(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs::Asked().empty()) << dialogs::Asked()[0].text;
  ASSERT_TRUE(FileHoldsNote(song, bar2));

  // The second copy adds sol in bar 3 and saves over this copy's save: it
  // asks in its own window, and keeping its score is the user's answer.
  second.Focus(other);
  const QPoint cell = second.Geometry(other).topLeft() + CellInWindow(bar3);
  second.Keys("5");
  second.Click(cell.x(), cell.y());
  second.Keys("ctrl+s");
  std::string box;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !(box = second.WindowTitled(MessageTexts.MsgChangedOnDiskTitle)).empty(); }, 15000))
      << "the second copy asks before it saves";
  test::Screenshot(kShots, "2-second-copy-asks");
  EXPECT_FALSE(FileHoldsNote(song, bar3)) << "nothing is written while it asks";
  second.Focus(box);
  second.Keys("alt+y");
  ASSERT_TRUE(QTest::qWaitFor([&] { return FileHoldsNote(song, bar3); }, 15000)) << "its answer keeps its score";
  EXPECT_FALSE(FileHoldsNote(song, bar2));
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.WindowTitled(MessageTexts.MsgChangedOnDiskTitle).empty(); }, 5000));
  QTest::qWait(300);  // its window drawn again where the box stood
  test::Screenshot(kShots, "3-second-copy-saved");

  // This copy adds fa in bar 4 and saves: now it asks, in a real box, and
  // saves its score elsewhere. Both copies' work is on disk.
  ActivateThisWindow();
  dialogs::ClearAsked();
  test::TypeKey(Qt::Key_4);
  test::ClickCell(bar4, kNoteSlot);
  auto previous = SetDialogProvider(nullptr);
  InstallQtDialogs();
  dialogs::QueueFileAnswer(mine.string());
  std::string question;
  test::WhenModal<QMessageBox> answer([&](QMessageBox& shown) {
    question = shown.windowTitle().toStdString();
    test::Screenshot(kShots, "4-this-copy-asks");
    for (QAbstractButton* button : shown.buttons())
      if (button->text() == QStringLiteral("取消")) button->click();
  });
  test::TypeKey(Qt::Key_S, Qt::ControlModifier);
  SetDialogProvider(std::move(previous));
  ASSERT_TRUE(answer.acted()) << "this copy asks before it saves";
  EXPECT_EQ(question, MessageTexts.MsgChangedOnDiskTitle);
  test::Screenshot(kShots, "5-this-copy-saved-elsewhere");

  for (int column : {bar1, bar3}) EXPECT_TRUE(FileHoldsNote(song, column)) << "the second copy's note " << column;
  EXPECT_FALSE(FileHoldsNote(song, bar4));
  for (int column : {bar1, bar2, bar4}) EXPECT_TRUE(FileHoldsNote(mine, column)) << "this copy's note " << column;
  EXPECT_FALSE(FileHoldsNote(mine, bar3));
  EXPECT_EQ(CurrentFileName, mine.string());
  EXPECT_TRUE(second.Running());
}

}  // namespace
}  // namespace lor
