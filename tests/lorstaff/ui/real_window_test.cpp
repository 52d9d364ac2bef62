// Lorstaff in a real window as a new user walks the main road: notes by
// keys and clicks, an accent that shows at once, a tie taken back with one
// Ctrl+Z, two verses of lyrics typed into the lyric box, computer-keyboard
// entry at a chosen bar and its undo, save and reopen, checked against the
// saved cells. Screenshots of each stage go to the screenshot folder.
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
#include "marks/ArcTag.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/RealWindow.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

constexpr int kNo = 7;
using test::kStaffProgramName;

using StaffRealWindow = test::StaffProgramTest;

std::vector<int> NoteColumns(int from, int to) {
  std::vector<int> columns;
  for (int c = from; c < to; ++c)
    for (int slot = -3; slot < kSlotBarLine; ++slot)
      if (ScoreGrid.Get(c, slot, 0).SymbolCode == kCodeStaffNote) {
        columns.push_back(c);
        break;
      }
  return columns;
}

// The title bar a user reads keeps its caption while the window stands.
TEST_F(StaffRealWindow, TheTitleBarKeepsItsCaption) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  test::TitleBarKeepsItsCaption(kStaffProgramName);
}

TEST_F(StaffRealWindow, ANewUsersMainRoad) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  test::Screenshot(kStaffProgramName, "0-start");

  // Bar 1: four quarters by the "3" key and clicks on the staff.
  const int start = test::BarStart(0);
  const int noteSlots[] = {23, 21, 19, 19};
  test::TypeKey(Qt::Key_3);
  for (int i = 0; i < 4; ++i) test::ClickCell(start + i, noteSlots[i]);
  ASSERT_EQ(NoteColumns(start, start + 4).size(), 4u);

  // An accent above the first note shows as soon as it is clicked.
  test::ClickToolButton("a16");
  const QImage before = test::AroundCell(start, 17);
  test::ClickCell(start, 17);
  ASSERT_EQ(ScoreGrid.Get(start, 17, 0).SymbolCode, 100);
  EXPECT_NE(test::AroundCell(start, 17), before) << "the accent is on the screen without a redraw";
  test::Screenshot(kStaffProgramName, "1-accent");

  // A tie between the two equal notes, taken back with one Ctrl+Z.
  const ScoreCell third = ScoreGrid.Get(start + 2, 19, 0), fourth = ScoreGrid.Get(start + 3, 19, 0);
  test::ClickToolButton("a39");
  test::ClickCell(start + 2, 19);
  test::ClickCell(start + 3, 19);
  ASSERT_TRUE(HasArcTag(ScoreGrid.Get(start + 3, 19, 0).CellText, kTieTail));
  test::Screenshot(kStaffProgramName, "2-tie");
  test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ScoreGrid.Get(start + 2, 19, 0), third);
  EXPECT_EQ(ScoreGrid.Get(start + 3, 19, 0), fourth);
  test::Screenshot(kStaffProgramName, "3-tie-undone");
  test::TypeKey(Qt::Key_3);

  // Two verses of lyrics under the first staff.
  test::ClickToolButton("a59");
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  LyricBox* box = form.Text1[0];
  ASSERT_TRUE(box->isVisible());
  EXPECT_TRUE(test::SeenAtItsPlace(box)) << "the lyric box is what the window shows there";
  EXPECT_EQ(QApplication::focusWidget(), box);
  const ScoreCell first = ScoreGrid.Get(start, 23, 0);
  QTest::mouseClick(box->viewport(), Qt::LeftButton);
  test::CommitText(QString::fromUtf8("一闪一闪"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  test::CommitText(QString::fromUtf8("亮晶晶"));
  EXPECT_EQ(ScoreGrid.Get(start, 23, 0), first) << "typing in the box writes no notes";
  test::Screenshot(kStaffProgramName, "4-lyrics-typed");
  test::ClickToolButton("a59");
  ASSERT_EQ(Settings.Int(si::LyricEntry), 0);
  EXPECT_EQ(LyricsOfRow(0), "一闪一闪\r\n亮晶晶");
  test::Screenshot(kStaffProgramName, "5-lyrics");

  // Computer-keyboard entry from the start of bar 3, and its undo.
  const int bar3 = test::BarStart(2);
  test::ClickToolButton("a20");
  ASSERT_EQ(Settings.Int(si::PcKeyboardEntry), 1);
  ASSERT_TRUE(form.Toolbar2->isVisible());
  for (QToolBar* row : {form.Toolbar1[0], form.Toolbar1[1], form.Toolbar1[2]})
    EXPECT_FALSE(form.Toolbar2->geometry().intersects(row->geometry())) << "entry's own row has its own place";
  test::ClickCell(bar3, 23);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, bar3);
  EXPECT_TRUE(NoteColumns(bar3, bar3 + 1).empty()) << "the click only puts the entry cursor";
  for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) test::HoldKey(form, key, 450);
  const std::vector<int> typed = NoteColumns(bar3, ColumnCount);
  ASSERT_EQ(typed.size(), 3u);
  EXPECT_EQ(typed[0], bar3);
  EXPECT_EQ(NoteColumns(start, start + 4).size(), 4u) << "the first bar keeps its notes";
  test::Screenshot(kStaffProgramName, "6-keyboard-entry");
  test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(NoteColumns(bar3, ColumnCount), (std::vector<int>{typed[0], typed[1]})) << "one note taken back";
  test::ClickToolButton("a20");
  EXPECT_EQ(Settings.Int(si::PcKeyboardEntry), 0);
  EXPECT_FALSE(form.Toolbar2->isVisible());
  test::Screenshot(kStaffProgramName, "7-entry-done");

  // Save, a new score, and the saved one reopened cell for cell.
  const std::vector<ScoreCell> written = test::SavedCells(2);
  const fs::path file = Home() / "data" / "小星星.mus";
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
  test::Screenshot(kStaffProgramName, "8-reopened");

  test::NewScoreInTwoFourRefusesANoteOnABarLine(kStaffProgramName, Qt::Key_3);
}

}  // namespace
}  // namespace lor
