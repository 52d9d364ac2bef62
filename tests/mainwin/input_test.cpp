// Right-click value stepping and the keyboard shortcuts, driven through
// the window's handlers and the real toolbar dispatcher.
#include <QTest>

#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "mainwin/keys/Shortcuts.h"
#include "mainwin/popup/ScorePopup.h"
#include "platform/Dialogs.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// Exercises how mouse releases and key releases on the main window turn into pressed toolbar
// buttons, note values and stored placement points. The tests feed the mouse-up handler and the
// key-up function directly, except for one that sends real key events to a visible window. They
// then read the results from shared globals such as Settings, CurrentTool and PlacementPoint.
// Because the window and those globals outlive a single test, SetUp puts back the starting state
// each time.
class Input : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }
  void SetUp() override {
    test::FreshScore();
    ResetToolbarButtons();
    // Pressing a33 must follow the reset, which would otherwise release it again.
    ToolbarCommand("a33", 1);
    MainForm().NoteValueStep = 0;
    MainForm().MiddleButtonDegree = 0;
    ScorePopupObject().PopupState = 0;
    // The latched duration line and octave go with the buttons released.
    for (int mode : {si::TupletMode, si::SlurMode, si::VoltaMode, si::HairpinMode, si::TieMode, si::DurationLineMode,
                     si::OctaveMode})
      Settings[mode] = 0;
    Settings[si::LeftButtonDown] = 0;
    Settings[si::BlockMarked] = 0;
  }
  // Sends only the release, since the value stepping hangs on mouse-up and needs no press
  // beforehand.
  static void RightClick(double x = 1500, double y = 3000) { MainForm().Pic0_MouseUp(test::kRightButton, 0, x, y); }
};

TEST_F(Input, RightClicksCycleThroughTheNoteValues) {
  RightClick();
  EXPECT_EQ(MainForm().NoteValueStep, 4);
  EXPECT_TRUE(ToolbarButtonPressed(82));
  EXPECT_TRUE(MainForm().ToolButton("a82")->isChecked()) << "the window shows the engine's button state";
  RightClick();
  EXPECT_EQ(MainForm().NoteValueStep, 8);
  EXPECT_TRUE(ToolbarButtonPressed(21));
  RightClick();
  EXPECT_EQ(MainForm().NoteValueStep, 16);
  EXPECT_TRUE(ToolbarButtonPressed(22));
  RightClick();
  EXPECT_EQ(MainForm().NoteValueStep, 32);
  EXPECT_FALSE(ToolbarButtonPressed(22)) << "the fourth click releases the two underlines";
  RightClick();
  EXPECT_EQ(MainForm().NoteValueStep, 4);
  EXPECT_TRUE(ToolbarButtonPressed(82));
}

TEST_F(Input, RightClickMarksTheScoreAndStoresThePointUnlessTheLeftButtonIsHeld) {
  // Both coordinates are halves and go to the even neighbour: 1500.5 becomes 1500 and 2999.5
  // becomes 3000. Plain rounding up would give 1501 for x.
  RightClick(1500.5, 2999.5);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  EXPECT_EQ(PlacementPoint.x, 1500);
  EXPECT_EQ(PlacementPoint.y, 3000);
  Settings[si::ScoreModified] = 0;
  Settings[si::LeftButtonDown] = 1;
  MainForm().Pic0_MouseUp(test::kRightButton, 0, 4000, 5000);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
  EXPECT_EQ(PlacementPoint.x, 1500);
}

TEST_F(Input, RightClickLeavesAnArmedTwoClickToolFirst) {
  Settings[si::TieMode] = 2;
  CurrentTool = 5;
  RightClick();
  EXPECT_EQ(CurrentTool, 1);
  // The click that leaves the tool is not used up by that: it also makes the first value step and
  // presses 82.
  EXPECT_TRUE(ToolbarButtonPressed(82));
}

TEST_F(Input, EveryReleaseClearsTheHeldButton) {
  for (int button : {1, 2, 4}) {
    // Set again on each pass, because the release before it has already cleared the flag.
    Settings[si::MouseButtonHeld] = 1;
    MainForm().Pic0_MouseUp(button, 0, 100, 100);
    EXPECT_EQ(Settings.Int(si::MouseButtonHeld), 0) << button;
  }
}

TEST_F(Input, ShortcutsArmToolsOnlyWithoutModifiers) {
  struct Case {
    int keyCode;
    int toolKey;
  } cases[] = {{49, 31}, {51, 33}, {68, 33}, {74, 30}, {75, 37}, {76, 39}};
  for (const Case& c : cases) {
    // SetUp leaves 33 pressed, so the cases expecting 33 would pass without any key being handled.
    // Pressing 32 first takes 33 out.
    ToolbarCommand("a32", 1);
    MainWindowKeyUp(c.keyCode, 0);
    EXPECT_TRUE(ToolbarButtonPressed(c.toolKey)) << c.keyCode;
  }
  ToolbarCommand("a32", 1);
  MainWindowKeyUp(51, 1);
  MainWindowKeyUp(51, 2);
  EXPECT_FALSE(ToolbarButtonPressed(33));
  EXPECT_TRUE(ToolbarButtonPressed(32));
}

// A key pressed with Ctrl is that shortcut only, in either release order:
// Ctrl+Y arms no octave tool, Ctrl+S (which the menu takes) no degree.
TEST_F(Input, AKeyPressedWithCtrlIsOnlyTheShortcutInEitherReleaseOrder) {
  MainWindow& form = MainForm();
  form.show();
  form.activateWindow();
  // Qt delivers menu shortcuts only in the active window, so Ctrl+S could not reach the menu
  // before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const struct {
    Qt::Key key;
    int toolKey;
  } cases[] = {{Qt::Key_Y, 56}, {Qt::Key_S, 32}};
  for (const auto& c : cases) {
    for (const bool ctrlUpFirst : {true, false}) {
      dialogs::QueueFileAnswer("");  // Ctrl+S asks for a file name: cancelled
      QTest::keyPress(&form, Qt::Key_Control, Qt::ControlModifier);
      QTest::keyPress(&form, c.key, Qt::ControlModifier);
      if (ctrlUpFirst) {
        // With Ctrl up first, the letter's own release carries no modifier and looks like a plain
        // key.
        QTest::keyRelease(&form, Qt::Key_Control, Qt::NoModifier);
        QTest::keyRelease(&form, c.key, Qt::NoModifier);
      } else {
        QTest::keyRelease(&form, c.key, Qt::ControlModifier);
        QTest::keyRelease(&form, Qt::Key_Control, Qt::NoModifier);
      }
      EXPECT_FALSE(ToolbarButtonPressed(c.toolKey)) << c.toolKey << (ctrlUpFirst ? " Ctrl up first" : " key up first");
      // Ctrl+Y asks for no file name, so its queued answer is dropped here before it can reach a
      // later dialog.
      dialogs::ClearQueue();
    }
    // The same key alone still arms its tool.
    QTest::keyClick(&form, c.key);
    EXPECT_TRUE(ToolbarButtonPressed(c.toolKey)) << c.toolKey;
    ResetToolbarButtons();
    ToolbarCommand("a33", 1);
  }
  form.hide();
}

TEST_F(Input, OctaveKeyPressedTwiceStaysOnAndEReleasesIt) {
  MainWindowKeyUp(81, 0);
  EXPECT_TRUE(ToolbarButtonPressed(8));
  MainWindowKeyUp(81, 0);
  EXPECT_TRUE(ToolbarButtonPressed(8)) << "a second Q must not toggle the octave off";
  MainWindowKeyUp(69, 0);
  EXPECT_FALSE(ToolbarButtonPressed(8));
}

}  // namespace
}  // namespace lor
