// Lorstaff's toolbars in the shared main window, started as the program
// starts it: every key has its one button on the member the dispatcher
// names; clicks on the note-value, voice-mode, row-shift, note-kind and
// drawing buttons reach the engine and the buttons show its state; the drawing
// lock shows the drawing toolbar and disables the note kinds; the new
// toolbars keep clear of the tool rows, palettes and score picture.
#include <QAction>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/ToolbarButtons.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowHooks.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/MidiOut.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtEventLoop.h"
#include "render/Coordinates.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/playback/PlaybackFixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

class StaffToolbarsTest : public test::StaffProgramTest {
 protected:
  static MainWindow& Form() { return MainForm(); }
  static QAction* Button(const char* key) { return Form().ToolButton(QString::fromUtf8(key)); }
  static void Click(QAction* button) {
    ASSERT_NE(button, nullptr);
    button->trigger();
  }
  static void Click(const char* key) { Click(Button(key)); }
  static QAction* DrawingButton(const char* caption) {
    return Form().Toolbar3->findChild<QAction*>(QString::fromUtf8(caption));
  }
  // The toolbar of Toolbar1 member `member`.
  static QToolBar* Member(int member) {
    if (member == 30) return Form().NoteValueToolbar;
    if (member == 31) return Form().VoiceModeToolbar;
    return member >= 0 && member <= 14 ? Form().Toolbar1[static_cast<std::size_t>(member)] : nullptr;
  }
};

TEST_F(StaffToolbarsTest, EveryKeyHasExactlyOneButtonOnTheMemberTheDispatcherNames) {
  std::vector<int> keys;
  for (int k = -19; k <= 87; ++k) keys.push_back(k);
  for (int k = 101; k <= 340; ++k) keys.push_back(k);
  const std::vector<int> members{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 30, 31};
  for (int k : keys) {
    const QString key = QString("a%1").arg(k);
    const int member = ToolbarOfKey[k];
    ASSERT_NE(Member(member), nullptr) << "key a" << k << " member " << member;
    for (int m : members) {
      // A palette that has not shown yet holds its buttons' actions, not
      // yet its buttons.
      const auto count = Member(m)->findChildren<QAction*>(key, Qt::FindDirectChildrenOnly).size();
      EXPECT_EQ(count, m == member ? 1 : 0) << "key a" << k << " on Toolbar1(" << m << ")";
    }
    EXPECT_EQ(Form().ToolbarIndexOf(key), member) << "key a" << k;
  }
  // The palette groups sit on the third row, as the input lock sends them.
  for (int k = 96; k <= 100; ++k) EXPECT_EQ(Form().ToolbarIndexOf(QString("a%1").arg(k)), 2) << "key a" << k;
}

TEST_F(StaffToolbarsTest, StartsWithTheQuarterNoteAndTheNormalNoteKindPressed) {
  EXPECT_TRUE(Button("a-3")->isChecked());
  for (const char* other : {"a-1", "a-2", "a-4", "a-13"}) EXPECT_FALSE(Button(other)->isChecked()) << other;
  EXPECT_EQ(CurrentNoteKind, 1);
  for (int kind = 0; kind <= 9; ++kind)
    EXPECT_EQ(Form().NoteKindButtons[static_cast<std::size_t>(kind)]->isChecked(), kind == 1) << "a" << kind;
  EXPECT_TRUE(Form().Toolbar3->isHidden());
}

// Tooltips name Lorstaff's own words and the keys of its staff shortcut
// map: the digits choose note values, not degrees as in Lornum.
TEST_F(StaffToolbarsTest, TooltipsNameTheStaffMapsKeys) {
  struct Case {
    const char* key;
    const char* tip;
  };
  for (const Case& c : std::vector<Case>{{"a-3", "四分音符（快捷键 3）"},
                                         {"a-7", "六十四分音符（快捷键 7）"},
                                         {"a39", "延音线（快捷键 L）"},
                                         {"a-11", "第一行上移"},
                                         {"a-10", "输入歌词"},
                                         {"a86", "画线(弧线、直线)"}})
    EXPECT_EQ(Button(c.key)->toolTip(), QString::fromUtf8(c.tip)) << c.key;
  EXPECT_FALSE(Button("a33")->toolTip().contains(QString::fromUtf8("快捷键"))) << "3 is the quarter's key";
  const char* degrees[] = {"a31", "a32", "a33", "a34", "a35", "a36", "a30"};
  for (int d = 0; d < 7; ++d)
    EXPECT_TRUE(Button(degrees[d])->toolTip().startsWith(QString::fromUtf8("简谱音符 %1 (").arg(d + 1)))
        << degrees[d] << " names its note, not its key";
}

// Note values and voice modes arm the staff-note tool; each shows its
// button pressed and releases the one it replaces.
TEST_F(StaffToolbarsTest, NoteValueAndVoiceModeButtonsArmTheStaffNoteTool) {
  struct Case {
    const char* key;
    std::int32_t valueCode, voiceMode;
    std::vector<const char*> pressed, released;
  };
  const std::vector<Case> cases{
      {"a-4", 24, 0, {"a-4"}, {"a-3"}},
      {"a-7", 192, 0, {"a-7"}, {"a-4"}},
      {"a-14", 192, 1, {"a-14", "a-7"}, {"a-13", "a-15"}},
      {"a-15", 192, 5, {"a-14", "a-15"}, {"a-13"}},
      {"a-1", 3, 5, {"a-1", "a-14", "a-15"}, {"a-7"}},
      {"a-13", 3, 0, {"a-13"}, {"a-14", "a-15", "a-16"}},
      {"a-16", 3, 3, {"a-16"}, {"a-13"}},
  };
  for (const Case& c : cases) {
    Click(c.key);
    EXPECT_EQ(CurrentTool, 5) << c.key;
    EXPECT_EQ(CurrentValueCode, c.valueCode) << c.key;
    EXPECT_EQ(CurrentVoiceMode, c.voiceMode) << c.key;
    for (const char* key : c.pressed) EXPECT_TRUE(Button(key)->isChecked()) << c.key << ": " << key;
    for (const char* key : c.released) EXPECT_FALSE(Button(key)->isChecked()) << c.key << ": " << key;
  }
}

// "a-11" and "a-12" move the top row's notes a slot up and down; being
// commands, their buttons do not stay down.
TEST_F(StaffToolbarsTest, RowShiftButtonsMoveTheTopRow) {
  const int column = FirstNoteColumn;
  QTest::mouseClick(
      Form().Pic0, Qt::LeftButton, Qt::NoModifier,
      QPoint(static_cast<int>((ColumnToX(column, 0) + 15) / 15.0), static_cast<int>(SlotToY(23, 0) / 15.0)));
  ASSERT_EQ(ScoreGrid.Get(column, 23, 0).SymbolCode, kCodeStaffNote);
  Click("a-11");
  EXPECT_EQ(ScoreGrid.Get(column, 22, 0).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(ScoreGrid.Get(column, 23, 0).SymbolCode, 0);
  EXPECT_FALSE(Button("a-11")->isChecked());
  Click("a-12");
  Click("a-12");
  EXPECT_EQ(ScoreGrid.Get(column, 24, 0).SymbolCode, kCodeStaffNote);
  EXPECT_FALSE(Button("a-12")->isChecked());
  EXPECT_TRUE(Button("a-3")->isChecked()) << "the armed tool stays";
}

// A command button of the tool rows stays up after its click, as the
// engine's record says.
TEST_F(StaffToolbarsTest, CommandButtonsDoNotStayDown) {
  Click("a24");
  EXPECT_EQ(Button("a24")->isChecked(), ToolbarButtonPressed(24));
  EXPECT_TRUE(Button("a24")->isChecked()) << "the duration check is on";
  Click("a72");
  EXPECT_FALSE(Button("a72")->isChecked());
  EXPECT_TRUE(Button("a-3")->isChecked());
}

// The note kinds work as a radio group; the rest kind turns the value
// buttons into rests.
TEST_F(StaffToolbarsTest, NoteKindButtonsChooseTheKindAndTheValuePictures) {
  const QImage note = Button("a-1")->icon().pixmap(22, 22).toImage();
  Click(Form().NoteKindButtons[2]);
  EXPECT_EQ(CurrentNoteKind, 2);
  for (int kind = 0; kind <= 9; ++kind)
    EXPECT_EQ(Form().NoteKindButtons[static_cast<std::size_t>(kind)]->isChecked(), kind == 2) << "a" << kind;
  EXPECT_NE(Button("a-1")->icon().pixmap(22, 22).toImage(), note);
  EXPECT_EQ(Button("a-1")->toolTip().left(4), QString::fromUtf8("全休止符"));
  EXPECT_EQ(CurrentTool, 5) << "the kind is no tool";
  EXPECT_TRUE(Button("a-3")->isChecked());

  Click(Form().NoteKindButtons[5]);
  EXPECT_EQ(CurrentNoteKind, 5);
  EXPECT_EQ(Button("a-1")->icon().pixmap(22, 22).toImage(), note);
  EXPECT_FALSE(Form().NoteKindButtons[2]->isChecked());
}

// "a86" locks the editor and brings out the drawing toolbar, whose two
// buttons arm the arc and the straight line one at a time; the lock
// disables the note kinds until it ends.
TEST_F(StaffToolbarsTest, DrawingLockShowsTheDrawingToolbar) {
  Click("a86");
  EXPECT_FALSE(Form().Toolbar3->isHidden());
  for (int kind = 1; kind <= 9; ++kind)
    EXPECT_FALSE(Form().NoteKindButtons[static_cast<std::size_t>(kind)]->isEnabled()) << "a" << kind;
  EXPECT_FALSE(Button("a-3")->isEnabled());
  EXPECT_TRUE(Button("a85")->isEnabled());
  EXPECT_TRUE(Button("a86")->isEnabled());

  Click(DrawingButton("弧线"));
  EXPECT_EQ(CurrentTool, 30);
  EXPECT_EQ(CursorId, 120);
  EXPECT_TRUE(DrawingButton("弧线")->isChecked());
  Click(DrawingButton("直线"));
  EXPECT_EQ(CurrentTool, 31);
  EXPECT_TRUE(DrawingButton("直线")->isChecked());
  EXPECT_FALSE(DrawingButton("弧线")->isChecked());

  Click("a86");
  EXPECT_TRUE(Form().Toolbar3->isHidden());
  for (int kind = 1; kind <= 9; ++kind)
    EXPECT_TRUE(Form().NoteKindButtons[static_cast<std::size_t>(kind)]->isEnabled()) << "a" << kind;
  EXPECT_TRUE(Button("a-3")->isEnabled());
}

// An arc drawn with the drawing toolbar's first use: the first click on
// the staff places the start, the second keeps the end column in it.
TEST_F(StaffToolbarsTest, FirstArcFromTheDrawingToolbarStartsAtTheFirstClick) {
  const int first = FirstNoteColumn, last = FirstNoteColumn + 3, slot = 15;
  Settings[si::CurveToolState + 30] = 0;
  Click("a86");
  Click(DrawingButton("弧线"));
  Click("a85");  // the lock ends, the tool stays
  ASSERT_EQ(Settings.Int(si::InputLocked), 0);
  ASSERT_EQ(CurrentTool, 30);
  for (int column : {first, last})
    QTest::mouseClick(
        Form().Pic0, Qt::LeftButton, Qt::NoModifier,
        QPoint(static_cast<int>((ColumnToX(column, 0) + 15) / 15.0), static_cast<int>(SlotToY(slot, 0) / 15.0)));
  EXPECT_EQ(ScoreGrid.Get(first, slot, 0).SymbolCode, 70);
  EXPECT_EQ(ScoreGrid.Get(first, slot, 0).ExtraValue, last);
  EXPECT_EQ(ScoreGrid.Get(last, slot, 0).SymbolCode, 0);
}

// The row of Lorstaff's own toolbars lies under the tool rows and above
// the score picture, clear of the open palettes and of each other (the
// drawing toolbar where the drawing lock shows it).
TEST_F(StaffToolbarsTest, OwnToolbarsOverlapNothing) {
  MainWindow& form = Form();
  std::vector<QToolBar*> own{form.NoteValueToolbar, form.VoiceModeToolbar, form.Toolbar4, form.Toolbar3};
  std::vector<QWidget*> others{form.Pic0, form.VScroll1, form.Toolbar1[0], form.Toolbar1[1], form.Toolbar1[2]};
  for (int k = 3; k <= 14; ++k)
    if (!form.Toolbar1[static_cast<std::size_t>(k)]->isHidden())
      others.push_back(form.Toolbar1[static_cast<std::size_t>(k)]);
  ASSERT_GT(others.size(), 5U) << "a palette is open";
  for (std::size_t i = 0; i < own.size(); ++i) {
    const QRect mine = own[i]->geometry();
    EXPECT_GE(mine.width(), own[i]->sizeHint().width()) << own[i]->objectName().toStdString();
    for (const QWidget* other : others)
      EXPECT_FALSE(mine.intersects(other->geometry()))
          << own[i]->objectName().toStdString() << " on " << other->objectName().toStdString();
    for (std::size_t j = i + 1; j < own.size(); ++j)
      EXPECT_FALSE(mine.intersects(own[j]->geometry()))
          << own[i]->objectName().toStdString() << " on " << own[j]->objectName().toStdString();
  }
}

// Lorstaff's third row is wider than a small screen: the rows end at the
// window's edge, where the buttons that do not fit wait behind the row's
// extension button, not outside the window.
TEST_F(StaffToolbarsTest, ToolRowsEndAtTheWindowsEdge) {
  MainWindow& form = Form();
  form.showNormal();
  form.resize(800, 600);
  QTest::qWait(20);
  const int width = form.centralWidget()->width();
  ASSERT_LT(width, form.Toolbar1[2]->sizeHint().width());
  for (int row = 0; row < 3; ++row) EXPECT_EQ(form.Toolbar1[static_cast<std::size_t>(row)]->width(), width) << row;
  EXPECT_FALSE(form.Toolbar1[2]->widgetForAction(Button("a100"))->isVisible());
}

}  // namespace
}  // namespace lor
