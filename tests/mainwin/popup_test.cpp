// The score's pop-up menu: which items a cell offers, how a right press and
// release behave around it, and the corrections with their undo.
#include <QAction>
#include <limits>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/UndoCommands.h"
#include "mainwin/MainWindow.h"
#include "mainwin/popup/ScorePopup.h"
#include "render/Coordinates.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// Drives the menu logic without opening a real menu. The window calls PopupShowOverride instead,
// which only counts, so tests can check when a menu would appear and no modal loop blocks them.
class Popup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }
  void SetUp() override {
    test::FreshScore();
    ScorePopupObject().PopupState = 0;
    MainForm().NoteValueStep = 0;
    shown = 0;
    MainForm().PopupShowOverride = [this] { ++shown; };
  }
  // The override captures this test object, while the window lives on for the next test, so it
  // must be cleared before the object is destroyed.
  void TearDown() override { MainForm().PopupShowOverride = nullptr; }
  // A point inside the score area of the first row.
  static double X() { return ColumnToX(FirstNoteColumn + 6, 0) + 20; }
  static double Y() { return SlotToY(23, 0) + 10; }
  // Uses the position stored in the popup object, so a right press must have come first, or the
  // test must have set the three fields itself.
  ScoreCell& CellUnderPointer() {
    const ScorePopupMenu& p = ScorePopupObject();
    return ScoreGrid.At(p.PopupColumn, p.PopupSlot, p.PopupRow);
  }
  int shown = 0;
};

TEST_F(Popup, EmptyCellShowsNoMenuAndTheReleaseStepsTheValue) {
  MainWindow& form = MainForm();
  form.Pic0_MouseDown(test::kRightButton, 0, X(), Y());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(ScorePopupObject().PopupState, 0);
  form.Pic0_MouseUp(test::kRightButton, 0, X(), Y());
  // With no menu shown the right release acts on its own and takes the step from 0 to 4.
  EXPECT_EQ(form.NoteValueStep, 4);
}

TEST_F(Popup, StaffNoteOffersStemsAndTheReleaseDoesNothingUntilALeftPress) {
  MainWindow& form = MainForm();
  // This press on the empty cell shows nothing but records the position, so that the next line can
  // put a staff note exactly there.
  form.Pic0_MouseDown(test::kRightButton, 0, X(), Y());
  CellUnderPointer().SymbolCode = 5;
  form.Pic0_MouseDown(test::kRightButton, 0, X(), Y());
  ASSERT_EQ(shown, 1);
  EXPECT_TRUE(form.Menu("yfsx")->isVisible());
  EXPECT_FALSE(form.Menu("huxianshang")->isVisible());
  EXPECT_FALSE(form.Menu("paihaofg")->isVisible());
  form.Pic0_MouseUp(test::kRightButton, 0, X(), Y());
  // The step stays 0, unlike in the empty-cell test, because this release belongs to a press that
  // opened the menu.
  EXPECT_EQ(form.NoteValueStep, 0);
  form.Pic0_MouseDown(test::kRightButton, 0, X(), Y());
  EXPECT_EQ(shown, 1) << "a second right press waits for a left press";
  form.Pic0_MouseDown(test::kLeftButton, 0, X(), Y());
  form.Pic0_MouseDown(test::kRightButton, 0, X(), Y());
  EXPECT_EQ(shown, 2);
}

// Each item follows one condition: stems the staff note, arcs the text, and metre the head column.
// The first case has both text and staff note, which shows that the items do not exclude each
// other.
TEST_F(Popup, ItemsFollowTextAndStaffNoteAndHeadColumns) {
  ScorePopupMenu& p = ScorePopupObject();
  struct Case {
    bool text, staff, head;
    bool stems, arcs, metre;
  } cases[] = {
      {true, true, false, true, true, false},   {false, true, false, true, false, false},
      {true, false, false, false, true, false}, {false, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    // The last column before the first note column stands for the head area.
    p.PopupColumn = c.head ? FirstNoteColumn - 1 : FirstNoteColumn + 3;
    p.PopupSlot = 23;
    p.PopupRow = 0;
    ScoreCell& cell = ScoreGrid.At(p.PopupColumn, p.PopupSlot, p.PopupRow);
    // The first three cases share one cell, so text and code are both written each time and
    // nothing is left over from the case before.
    cell.CellText = c.text ? "x" : "";
    cell.SymbolCode = c.staff ? 5 : 0;
    const PopupItems items = p.弹出菜单修正();
    EXPECT_EQ(items.yfsx, c.stems);
    EXPECT_EQ(items.huxianshang, c.arcs);
    EXPECT_EQ(items.paihaofg, c.metre);
  }
}

TEST_F(Popup, CorrectionsMarkTheScoreAndCanBeUndone) {
  ScorePopupMenu& p = ScorePopupObject();
  p.PopupColumn = FirstNoteColumn + 2;
  p.PopupSlot = 23;
  p.PopupRow = 0;
  ScoreCell& cell = ScoreGrid.At(p.PopupColumn, p.PopupSlot, p.PopupRow);
  p.跨行显示(-1);
  // The mark is 100 plus the direction: -1 gives 99 and 1 gives 101.
  EXPECT_EQ(cell.CrossRowMark, 99);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  p.跨行显示(1);
  EXPECT_EQ(cell.CrossRowMark, 101);
  Undo();
  // Undo takes back only the latest step, so the mark returns to 99 and not to its first value.
  // The cell is looked up again, so the check does not depend on the earlier reference.
  EXPECT_EQ(ScoreGrid.At(p.PopupColumn, p.PopupSlot, p.PopupRow).CrossRowMark, 99);
  p.改变音符上下("Up");
  EXPECT_EQ(ScoreGrid.At(p.PopupColumn, p.PopupSlot, p.PopupRow).StemFlag, 1) << "only \"up\" exactly means up";
  p.改变音符上下("up");
  EXPECT_EQ(ScoreGrid.At(p.PopupColumn, p.PopupSlot, p.PopupRow).StemFlag, 0);
}

TEST_F(Popup, ConnectingLineStepsAndStopsAtTheFieldLimits) {
  ScorePopupMenu& p = ScorePopupObject();
  p.PopupColumn = FirstNoteColumn + 2;
  p.PopupSlot = 23;
  p.PopupRow = 0;
  ScoreCell& cell = ScoreGrid.At(p.PopupColumn, p.PopupSlot, p.PopupRow);
  p.组合线上下("UP");
  p.组合线上下("UP");
  // Up counts downwards: two steps from 0 give -2, and one step down brings it to -1.
  EXPECT_EQ(cell.BeamLineOffset, -2);
  p.组合线上下("down");
  EXPECT_EQ(cell.BeamLineOffset, -1);
  // The offset is a 16-bit field, so one more step up from -32768 would not fit. The value must
  // stay where it is, and likewise at 32767 for a step down.
  cell.BeamLineOffset = std::numeric_limits<std::int16_t>::min();
  p.组合线上下("UP");
  EXPECT_EQ(cell.BeamLineOffset, std::numeric_limits<std::int16_t>::min());
  cell.BeamLineOffset = std::numeric_limits<std::int16_t>::max();
  p.组合线上下("DOWN");
  EXPECT_EQ(cell.BeamLineOffset, std::numeric_limits<std::int16_t>::max());
}

}  // namespace
}  // namespace lor
