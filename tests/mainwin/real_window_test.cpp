// Lornum in a real window as a new user walks the main road: numbered notes
// by keys and clicks, an accent that shows at once, a tie taken back with
// one Ctrl+Z, two verses of lyrics typed into the lyric box, computer-
// keyboard entry at a chosen bar and its undo, save and reopen, checked
// against the saved cells. Screenshots of each stage go to the screenshot
// folder.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "marks/Lyrics.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "tests/mainwin/NumberedProgramTest.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/RealWindow.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

constexpr int kNo = 7;

using NumberedRealWindow = test::NumberedProgramTest;

// The columns of the first row from `from` on that hold a note in any
// chord slot.
std::vector<int> NoteColumns(int from, int to) {
  std::vector<int> columns;
  for (int c = from; c < to; ++c)
    for (int slot : {23, 17, 11, 5, -1})
      if (ScoreGrid.Get(c, slot, 0).SymbolCode == kCodeNumberedNote) {
        columns.push_back(c);
        break;
      }
  return columns;
}

// The title bar a user reads keeps its caption while the window stands.
TEST_F(NumberedRealWindow, TheTitleBarKeepsItsCaption) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  test::TitleBarKeepsItsCaption(test::kNumberedScreenshotPrefix);
}

TEST_F(NumberedRealWindow, ANewUsersMainRoad) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  test::Screenshot(test::kNumberedScreenshotPrefix, "0-start");

  // Bar 1: do re mi mi, each a digit key and a click on the note line.
  const int start = test::BarStart(0);
  const int degrees[] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    test::TypeKey(static_cast<Qt::Key>(Qt::Key_0 + degrees[i]));
    test::ClickCell(start + i, 23);
  }
  ASSERT_EQ(NoteColumns(start, start + 4).size(), 4u);

  // An accent above the first note shows as soon as it is clicked.
  test::ClickToolButton("a16");
  const QImage before = test::AroundCell(start, 18);
  test::ClickCell(start, 18);
  ASSERT_EQ(ScoreGrid.Get(start, 18, 0).SymbolCode, 100);
  EXPECT_NE(test::AroundCell(start, 18), before) << "the accent is on the screen without a redraw";
  test::Screenshot(test::kNumberedScreenshotPrefix, "1-accent");

  // A tie between the two mi, taken back with one Ctrl+Z.
  const std::vector<ScoreCell> untied = test::SavedCells(1);
  test::ClickToolButton("a39");
  test::ClickCell(start + 2, 23);
  test::ClickCell(start + 3, 23);
  ASSERT_FALSE(test::SavedCells(1) == untied) << "the tie is written";
  test::Screenshot(test::kNumberedScreenshotPrefix, "2-tie");
  test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(test::SavedCells(1) == untied) << "one Ctrl+Z takes the whole tie back";
  test::Screenshot(test::kNumberedScreenshotPrefix, "3-tie-undone");
  test::TypeKey(Qt::Key_1);

  // Two verses of lyrics under the first row.
  test::ClickToolButton("a59");
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  LyricBox* box = form.Text1[0];
  ASSERT_TRUE(box->isVisible());
  EXPECT_TRUE(test::SeenAtItsPlace(box)) << "the lyric box is what the window shows there";
  QTest::mouseClick(box->viewport(), Qt::LeftButton);
  test::CommitText(QString::fromUtf8("一闪一闪"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  test::CommitText(QString::fromUtf8("亮晶晶"));
  test::Screenshot(test::kNumberedScreenshotPrefix, "4-lyrics-typed");
  test::ClickToolButton("a59");
  ASSERT_EQ(Settings.Int(si::LyricEntry), 0);
  EXPECT_EQ(LyricsOfRow(0), "一闪一闪\r\n亮晶晶");
  test::Screenshot(test::kNumberedScreenshotPrefix, "5-lyrics");

  // Computer-keyboard entry from the start of bar 3, and its undo.
  const int bar3 = test::BarStart(2);
  test::ClickToolButton("a20");
  ASSERT_EQ(Settings.Int(si::PcKeyboardEntry), 1);
  for (QToolBar* row : {form.Toolbar1[0], form.Toolbar1[1], form.Toolbar1[2]})
    EXPECT_FALSE(form.Toolbar2->geometry().intersects(row->geometry())) << "entry's own row has its own place";
  test::ClickCell(bar3, 23);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, bar3);
  for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) test::HoldKey(form, key, 450);
  const std::vector<int> typed = NoteColumns(bar3, ColumnCount);
  ASSERT_EQ(typed.size(), 3u);
  EXPECT_EQ(typed[0], bar3);
  EXPECT_EQ(NoteColumns(start, start + 4).size(), 4u) << "the first bar keeps its notes";
  for (int c : typed) EXPECT_EQ(ScoreGrid.Get(c, 23, 0).AccidentalCode, 0) << "a plain degree at column " << c;
  test::Screenshot(test::kNumberedScreenshotPrefix, "6-keyboard-entry");
  test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(NoteColumns(bar3, ColumnCount), (std::vector<int>{typed[0], typed[1]})) << "one note taken back";
  test::ClickToolButton("a20");
  EXPECT_EQ(Settings.Int(si::PcKeyboardEntry), 0);
  test::Screenshot(test::kNumberedScreenshotPrefix, "7-entry-done");

  // Save, a new score, and the saved one reopened cell for cell. Lornum
  // keeps a row's lyrics as its text while editing; reading a file spreads
  // the text over the row's lyric cells, so the cells compared have theirs.
  for (int row = 0; row < 2; ++row) DistributeLyrics(row);
  const std::vector<ScoreCell> written = test::SavedCells(2);
  const fs::path file = Home() / "data" / "小星星.mjp";
  dialogs::QueueFileAnswer(file.string());
  dialogs::QueueMsgBoxAnswer(kNo);
  test::TypeKey(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(fs::exists(file));
  test::TypeKey(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(NoteColumns(start, ColumnCount).empty());
  form.Menu("KSLQM(0)")->trigger();
  EXPECT_EQ(CurrentFileName, file.string());
  EXPECT_TRUE(test::SavedCells(2) == written) << "the reopened cells differ from the saved ones";
  EXPECT_EQ(LyricsOfRow(0), "一闪一闪\r\n亮晶晶");
  test::Screenshot(test::kNumberedScreenshotPrefix, "8-reopened");

  test::NewScoreInTwoFourRefusesANoteOnABarLine(test::kNumberedScreenshotPrefix, Qt::Key_1);
}

}  // namespace
}  // namespace lor
