// The entry cursor of live entry, the page scroll bar's growth of the
// score, the play-start box and the window's key handlers.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>

#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "mainwin/keys/EntryCursorState.h"
#include "render/Coordinates.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// Drives the one shared main window through its own handlers and reads the outcome back from
// global state: KeyboardCursor, Settings, ScoreGrid and the toolbar buttons. SetUp gives that
// state a known start before each test, and TearDown undoes the mode switches, since the window
// outlives the tests. Cursor commands go by name to 光标控制 and key codes straight to Form_KeyDown
// and Form_KeyUp, while the slider test sends Qt events. Pages are turned by moving VScroll1,
// which also lengthens the score near its end.
constexpr int kVkBack = 8, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
// Releasing this key arms button 33, while SetUp leaves button 32 pressed, so the two buttons tell
// whether a shortcut ran.
constexpr int kKey3 = 51;
constexpr int kBarLineSlot = 45;

class Entry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }
  void SetUp() override {
    test::FreshScore();
    ResetToolbarButtons();
    ToolbarCommand("a32", 1);
    voices_ = Settings[si::VoiceCount];
    Settings[si::KeyboardWindowActive] = 0;
    Settings[si::MidiKeyboardEntry] = 0;
    // The furthest column outlives a command; one left over from another test could send 大向后 past
    // the column reached here.
    EntryCursorMaxColumn = 0;
    // Cleared before Scroll(0), because a page turn is ignored while the grid is resized and the
    // old first row would stay.
    GridResizing = 0;
    Scroll(0);
  }
  void TearDown() override {
    Settings[si::VoiceCount] = voices_;
    Settings[si::KeyboardWindowActive] = 0;
    Settings[si::MidiKeyboardEntry] = 0;
    GridResizing = 0;
  }
  static MainWindow& form() { return MainForm(); }
  static void Scroll(int value) {
    // A QScrollBar emits no valueChanged when it is set to the value it already has, so the
    // handler is then called by hand.
    if (form().VScroll1->value() == value) {
      form().VScroll1_Change();
    } else {
      form().VScroll1->setValue(value);
    }
  }
  static void PlaceCursor(int column, int row) { KeyboardCursor = EntryCursor{column, row}; }
  static int Column() { return KeyboardCursor.EntryCursorColumn; }
  static int Row() { return KeyboardCursor.EntryCursorRow; }

 private:
  float voices_ = 1;
};

// With two voices a system takes two rows, so a wrap moves by two: back from row 3 lands in the
// last column of row 1, and forward from row 1 in FirstNoteColumn + 1 of row 3. The first system
// has none above it, so there the column becomes FirstNoteColumn + 1.
TEST_F(Entry, CursorKeysStepAndWrapWithinTheVoice) {
  Settings[si::VoiceCount] = 2;
  struct Case {
    const char* name;
    int column, row;
    const char* key;
    int wantColumn, wantRow;
  } cases[] = {
      {"back inside a line", FirstNoteColumn + 3, 2, "回头", FirstNoteColumn + 2, 2},
      {"back at the first note column, second system", FirstNoteColumn, 2, "回头", ColumnCount, 0},
      {"back at the first note column, second voice", FirstNoteColumn, 3, "回头", ColumnCount, 1},
      {"back at the first note column, first system", FirstNoteColumn, 1, "回头", FirstNoteColumn + 1, 1},
      {"back after a restart keeps the column until it wraps", -1, 2, "回头", ColumnCount, 0},
      {"forward past the last column, to the same voice below", ColumnCount, 1, "向后", FirstNoteColumn + 1, 3},
      {"restart leaves -1 unmended", FirstNoteColumn + 5, 2, "大回头", -1, 2},
      {"up at the top stays", FirstNoteColumn + 5, 0, "上一行", FirstNoteColumn + 5, 0},
      {"down", FirstNoteColumn + 5, 0, "下一行", FirstNoteColumn + 5, 1},
      {"pause", FirstNoteColumn + 5, 1, "暂停", FirstNoteColumn + 5, 1},
  };
  for (const Case& c : cases) {
    PlaceCursor(c.column, c.row);
    form().光标控制(c.key);
    EXPECT_EQ(Column(), c.wantColumn) << c.name;
    EXPECT_EQ(Row(), c.wantRow) << c.name;
  }
}

// From FirstNoteColumn + 9 two steps back give + 7 and the restart sets -1. The jump to the end
// still finds + 9, so going back must not lower the remembered maximum.
TEST_F(Entry, ToTheEndGoesToTheFurthestColumnReached) {
  PlaceCursor(FirstNoteColumn + 9, 0);
  form().光标控制("回头");
  form().光标控制("回头");
  form().光标控制("大回头");
  EXPECT_EQ(Column(), -1);
  form().光标控制("大向后");
  EXPECT_EQ(Column(), FirstNoteColumn + 9);
}

TEST_F(Entry, MetronomeAndSpacingKeys) {
  form().光标控制("停止节拍器");
  EXPECT_EQ(Settings.Int(si::MetronomeOff), 1);
  form().光标控制("打开节拍器");
  EXPECT_EQ(Settings.Int(si::MetronomeOff), 0);
  const int spacing = Settings.Int(si::NoteSpacingMode);
  form().光标控制("输入音符间距方式");
  EXPECT_EQ(Settings.Int(si::NoteSpacingMode), 1 - spacing);
  form().光标控制("输入音符间距方式");
  EXPECT_EQ(Settings.Int(si::NoteSpacingMode), spacing);
}

TEST_F(Entry, TheCursorToolbarMovesTheCursor) {
  PlaceCursor(FirstNoteColumn + 4, 0);
  form().ToolButton(QStringLiteral("向后"))->trigger();
  EXPECT_EQ(Column(), FirstNoteColumn + 5);
}

// The score grows by 16 rows. With a last row of 15, the cursor goes to row 16, the last row
// becomes 31, the scroll bar's maximum 32, and the grid must reach at least row 47.
TEST_F(Entry, DownPastTheLastRowGrowsTheScoreAndTurnsThePage) {
  const int last = Settings.Int(si::LastRow);
  PlaceCursor(FirstNoteColumn + 1, last);
  form().光标控制("下一行");
  EXPECT_EQ(Row(), last + 1);
  EXPECT_EQ(Settings.Int(si::LastRow), last + 16);
  EXPECT_EQ(form().VScroll1->maximum(), last + 17);
  EXPECT_GE(ScoreGrid.RowHi(), last + 16 + 16);
  EXPECT_EQ(Settings.Int(si::FirstShownRow), last + 1);
  EXPECT_EQ(form().VScroll1->value(), last + 1);
}

TEST_F(Entry, TurningToThePageNearTheEndGrowsTheScoreWithBarLines) {
  const int last = Settings.Int(si::LastRow);
  const int max = form().VScroll1->maximum();
  Scroll(max - 1);
  EXPECT_EQ(Settings.Int(si::LastRow), last + 16);
  EXPECT_EQ(form().VScroll1->maximum(), max + 16);
  EXPECT_GE(ScoreGrid.RowHi(), max + 16 + 16);
  // Row last + 10 lies among the added rows last + 1 to last + 16, so the bar lines counted stand
  // in the new part.
  int bars = 0;
  for (int column = FirstNoteColumn; column < ColumnCount; ++column)
    bars += ScoreGrid.Get(column, kBarLineSlot, last + 10).SymbolCode == 4 ? 1 : 0;
  EXPECT_GT(bars, 0) << "the new rows get bar lines";
}

TEST_F(Entry, TurningThePageInsideTheScoreDoesNotGrowIt) {
  const int last = Settings.Int(si::LastRow);
  Scroll(1);
  EXPECT_EQ(Settings.Int(si::FirstShownRow), 1);
  EXPECT_EQ(Settings.Int(si::LastRow), last);
}

TEST_F(Entry, NoPageTurnWhileTheGridIsResized) {
  GridResizing = 1;
  // The bar stands at 0 after SetUp, so this is a real change and the signal is emitted; the first
  // shown row must stay all the same.
  form().VScroll1->setValue(2);
  EXPECT_EQ(Settings.Int(si::FirstShownRow), 0);
}

// The highest number kept is last - 1. With last at 15, "15", "9999" and "20x" all become "14", as
// the leading digits decide; "2a" is low enough to stay as typed, and an empty box stays empty.
TEST_F(Entry, PlayStartBoxStaysBelowTheLastRow) {
  const int last = Settings.Int(si::LastRow);
  struct Case {
    std::string typed, shown;
  } cases[] = {
      {std::to_string(last), std::to_string(last - 1)},
      {"9999", std::to_string(last - 1)},
      {std::to_string(last + 5) + "x", std::to_string(last - 1)},
      {"3", "3"},
      {"2a", "2a"},
      {"", ""},
  };
  for (const Case& c : cases) {
    form().Text3->setText(QString::fromStdString(c.typed));
    EXPECT_EQ(form().Text3->text().toStdString(), c.shown) << c.typed;
  }
  form().Text3->setText("1");
}

TEST_F(Entry, MidiEntryArrowKeysMoveTheCursorAndReleasedKeysStillArmTools) {
  Settings[si::MidiKeyboardEntry] = 1;
  PlaceCursor(FirstNoteColumn + 4, 0);
  form().Form_KeyDown(kVkRight, 0);
  EXPECT_EQ(Column(), FirstNoteColumn + 5);
  form().Form_KeyDown(kVkLeft, 0);
  form().Form_KeyDown(kVkBack, 0);
  EXPECT_EQ(Column(), FirstNoteColumn + 3);
  form().Form_KeyDown(kVkDown, 0);
  EXPECT_EQ(Row(), 1);
  form().Form_KeyDown(kVkUp, 0);
  EXPECT_EQ(Row(), 0);
  form().Form_KeyUp(kKey3, 0);
  EXPECT_TRUE(ToolbarButtonPressed(33));
}

TEST_F(Entry, ComputerKeyboardEntryMovesTheCursorButFiresNoShortcut) {
  Settings[si::KeyboardWindowActive] = 1;
  PlaceCursor(FirstNoteColumn + 4, 0);
  form().Form_KeyDown(kVkRight, 0);
  EXPECT_EQ(Column(), FirstNoteColumn + 5);
  form().Form_KeyUp(kKey3, 0);
  EXPECT_FALSE(ToolbarButtonPressed(33));
  EXPECT_TRUE(ToolbarButtonPressed(32));
}

TEST_F(Entry, OutsideLiveEntryKeysDownDoNothingAndModifiersBlockShortcuts) {
  PlaceCursor(FirstNoteColumn + 4, 0);
  form().Form_KeyDown(kVkRight, 0);
  EXPECT_EQ(Column(), FirstNoteColumn + 4);
  // Marker values for the stored pointer position: the three blocked keys must leave them alone,
  // and the key let through raises this one to 1001.
  Settings[si::PointerScreenPos + 1] = 1000;
  Settings[si::PointerScreenPos] = 3000;
  for (int shift : {1, 2, 4}) form().Form_KeyUp(kKey3, shift);
  EXPECT_FALSE(ToolbarButtonPressed(33));
  EXPECT_EQ(Settings[si::PointerScreenPos + 1], 1000) << "no pointer move is replayed after a blocked key";
  form().Form_KeyUp(kKey3, 0);
  EXPECT_TRUE(ToolbarButtonPressed(33));
  EXPECT_EQ(Settings[si::PointerScreenPos + 1], 1001) << "the pointer move is replayed one twip to the right";
  EXPECT_EQ(Settings[si::PointerScreenPos], 3000);
}

TEST_F(Entry, TheFocusSliderPassesEachKeyOnceAndDoesNotMoveItself) {
  Settings[si::MidiKeyboardEntry] = 1;
  PlaceCursor(FirstNoteColumn + 4, 0);
  const int value = form().Slider2->value();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
  // sendEvent returns once the event is handled, so the results can be read at once. A press
  // passed on twice would give + 6, and a slider acting on the key itself would change its value.
  QApplication::sendEvent(form().Slider2, &press);
  QApplication::sendEvent(form().Slider2, &release);
  EXPECT_EQ(Column(), FirstNoteColumn + 5);
  EXPECT_EQ(form().Slider2->value(), value);
  EXPECT_TRUE(ToolbarButtonPressed(33));
}

TEST_F(Entry, TheEntryCursorMarkFollowsTheCursor) {
  PlaceCursor(FirstNoteColumn + 6, 0);
  form().MoveEntryCursorLabel();
  const QPoint start = form().Label1->pos();
  PlaceCursor(FirstNoteColumn + 7, 1);
  form().MoveEntryCursorLabel();
  EXPECT_GT(form().Label1->x(), start.x());
  EXPECT_GT(form().Label1->y(), start.y());
}

TEST_F(Entry, TheEntryCursorMarkStandsAtTheCursorAsSoonAsItIsShown) {
  PlaceCursor(FirstNoteColumn + 3, 1);
  EditorUi.ShowEntryCursor(true);
  // Read before MoveEntryCursorLabel runs: showing the mark must already have placed it, so the
  // explicit move changes nothing.
  const QPoint shown = form().Label1->pos();
  form().MoveEntryCursorLabel();
  EXPECT_EQ(form().Label1->pos(), shown);
  EditorUi.ShowEntryCursor(false);
}

}  // namespace
}  // namespace lor
