// Lorstaff's toolbar dispatcher: its staff toolbars in the radio group, the
// keys that leave the armed tool alone, the voice-mode buttons, duration
// lines that keep the staff value, the drawing lock and the window lock's
// palette.
#include <string>
#include <vector>

#include "core/ScoreGrid.h"
#include "edit/UndoCommands.h"
#include "render/VisibleRows.h"
#include "tests/edit/EditFixture.h"

namespace lor {
namespace {

using StaffDispatcherTest = EditTest;

// Value keys and voice-mode keys form separate groups: pressing -2 after -4 releases -4 but leaves
// -14 down. The accidental key 45 belongs with the values here, since it releases -2.
TEST_F(StaffDispatcherTest, StaffValueButtonsAreToolsAndVoiceModeButtonsStayDown) {
  Key(-14);
  Key(-4);
  EXPECT_TRUE(ToolbarButtonPressed(-4));
  EXPECT_TRUE(ToolbarButtonPressed(-14)) << "a voice mode outlives the value keys";
  // The value keys share tool 5, so the tool number alone does not tell them apart; the key also
  // sets the value code, 24 for -4.
  EXPECT_EQ(CurrentTool, 5);
  EXPECT_EQ(CurrentValueCode, 24);
  EXPECT_EQ(CurrentVoiceMode, 1);
  Key(-2);
  EXPECT_FALSE(ToolbarButtonPressed(-4));
  EXPECT_TRUE(ToolbarButtonPressed(-2));
  // The history stores the letter a followed by the signed key number, so key -2 reads "a-2" and
  // key 0 reads "a0".
  EXPECT_EQ(ToolHistory.Key, "a-2");
  Key(45);
  EXPECT_FALSE(ToolbarButtonPressed(-2)) << "a sharp takes over from the note value";
  EXPECT_TRUE(ToolbarButtonPressed(45));
}

TEST_F(StaffDispatcherTest, MelodyButtonsCombine) {
  struct Case {
    int before;
    int key;
    int mode;
    bool lowerDown, upperDown;
  };
  // Mode 5 is modes 1 and 2 together. Key -14 adds the lower melody to 2 (2 becomes 5), but from 5
  // it falls back to 1 alone, and from 1 it stays at 1 instead of switching off.
  const Case cases[] = {
      {0, -14, 1, true, false}, {3, -14, 1, true, false}, {1, -14, 1, true, false}, {2, -14, 5, true, true},
      {5, -14, 1, true, false}, {0, -15, 2, false, true}, {1, -15, 5, true, true},  {2, -15, 2, false, true},
      {5, -15, 2, false, true}, {5, -13, 0, false, false}, {5, -16, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.before << ", key a" << c.key);
    // The mode is written directly, without a key, so the two melody buttons must be set to match
    // it; otherwise they would still show the case before.
    CurrentVoiceMode = c.before;
    SetToolbarButtonPressed(-14, c.before == 1 || c.before == 5);
    SetToolbarButtonPressed(-15, c.before == 2 || c.before == 5);
    Key(c.key);
    EXPECT_EQ(CurrentVoiceMode, c.mode);
    EXPECT_EQ(ToolbarButtonPressed(-14), c.lowerDown);
    EXPECT_EQ(ToolbarButtonPressed(-15), c.upperDown);
    // The last two cases depend on their order: -13 is left down by the first of them, and key -16
    // must release it.
    EXPECT_EQ(ToolbarButtonPressed(-13), c.key == -13);
    EXPECT_EQ(ToolbarButtonPressed(-16), c.key == -16);
    EXPECT_EQ(CurrentTool, 5);
  }
}

TEST_F(StaffDispatcherTest, DurationLinesLeaveTheStaffValueAndTheArmedTool) {
  Key(-4);
  Key(22);
  EXPECT_EQ(Settings.Int(si::DurationLineMode), 2);
  EXPECT_EQ(CurrentValueCode, 24) << "a staff note keeps the value of its key";
  EXPECT_TRUE(ToolbarButtonPressed(-4));
  EXPECT_EQ(ToolHistory.Key, "a-4");
  // The duration-line buttons exclude each other: 67 replaces mode 2 with 5 and releases 22.
  // Pressing 67 a second time switches the lines off, back to 0.
  Key(67);
  EXPECT_EQ(Settings.Int(si::DurationLineMode), 5);
  EXPECT_FALSE(ToolbarButtonPressed(22));
  Key(67);
  EXPECT_EQ(Settings.Int(si::DurationLineMode), 0);
  EXPECT_FALSE(ToolbarButtonPressed(67));
}

TEST_F(StaffDispatcherTest, AToolKeyUndoesAPlacedStartOnceAndCommandKeysCancelNothing) {
  // The cell is saved while still empty and only then given its symbol, so that cancelling the
  // hairpin has a step to take back and the cell returns to 0.
  BeginUndoStep();
  SaveUndoCell(10, 20, 0);
  ScoreGrid.At(10, 20, 0).SymbolCode = 36;  // a hairpin start
  Settings[si::HairpinMode] = 1;
  // A tie mode of 2 is armed but still waiting for its first click, unlike the hairpin's 1, whose
  // start is already in the score.
  Settings[si::TieMode] = 2;
  Settings[si::PasteMode] = 1;
  for (int key : {7, 22, 96, 48, -13}) Key(key);
  EXPECT_EQ(Settings.Int(si::HairpinMode), 1);
  EXPECT_EQ(Settings.Int(si::TieMode), 2);
  EXPECT_EQ(Settings.Int(si::PasteMode), 1);
  EXPECT_EQ(ScoreGrid.Get(10, 20, 0).SymbolCode, 36);

  Key(0);  // a button of the value toolbar without a branch of its own
  EXPECT_EQ(Settings.Int(si::HairpinMode), 0);
  EXPECT_EQ(Settings.Int(si::TieMode), 0);
  EXPECT_EQ(Settings.Int(si::PasteMode), 0);
  EXPECT_EQ(ScoreGrid.Get(10, 20, 0).SymbolCode, 0);
  EXPECT_TRUE(ToolbarButtonPressed(0));
  EXPECT_EQ(ToolHistory.Key, "a0");
}

TEST_F(StaffDispatcherTest, RowShiftKeysMoveTheRowAtTheTopOfThePage) {
  Key(-3);
  Settings[si::FirstShownRow] = 1;
  // With the first shown row set to 1, this is the row at the top of the page, the one the shift
  // keys act on.
  const int row = GridRowOfDisplayRow(1);
  ScoreGrid.At(10, 20, row).SymbolCode = 100;
  // The symbol was written straight into the grid, so its column's symbol count is set by hand to
  // agree.
  ScoreGrid.At(10, kSlotOccupancy, row).SymbolCode = 1;
  Key(-11);
  EXPECT_EQ(ScoreGrid.Get(10, 19, row).SymbolCode, 100);
  EXPECT_EQ(ScoreGrid.Get(10, 20, row).SymbolCode, 0);
  Key(-12);
  Key(-12);
  EXPECT_EQ(ScoreGrid.Get(10, 21, row).SymbolCode, 100);
  EXPECT_EQ(ToolHistory.Key, "a-3") << "a shift is a command";
  EXPECT_TRUE(ToolbarButtonPressed(-3));
  // Each shift is its own undo step: the symbol went from column 20 to 19, 20 and 21, and one undo
  // brings it back to 20, not to the start of the series.
  Undo();
  EXPECT_EQ(ScoreGrid.Get(10, 20, row).SymbolCode, 100);
}

TEST_F(StaffDispatcherTest, KeySignatureKeyOpensTheStaffKeyWindow) {
  int staffShown = 0, numberedShown = 0;
  EditorUi.ShowStaffKeyDialog = [&](int) { ++staffShown; };
  EditorUi.ShowNumberedKeyDialog = [&] { ++numberedShown; };
  Key(42);
  EXPECT_EQ(staffShown, 1);
  EXPECT_EQ(numberedShown, 0);
  // Besides opening the window, the key arms tool 210.
  EXPECT_EQ(CurrentTool, 210);
  EXPECT_TRUE(dialogs::Asked().empty());
}

TEST_F(StaffDispatcherTest, DrawingLockLocksTheEditorWithItsToolbarOut) {
  std::vector<bool> toolbar;
  std::vector<bool> noteKinds;
  EditorUi.ShowDrawingToolbar = [&](bool shown) { toolbar.push_back(shown); };
  EditorUi.SetNoteKindButtonsEnabled = [&](bool enabled) { noteKinds.push_back(enabled); };
  CurrentTool = 1;  // not the quarter's tool, which the case before may have left armed
  Key(86);
  EXPECT_TRUE(InputLockOn());
  EXPECT_EQ(Settings.Int(si::InputLocked), 1);
  EXPECT_FALSE(ToolbarButtonEnabled(-3));
  EXPECT_FALSE(ToolbarButtonEnabled(31));
  EXPECT_TRUE(ToolbarButtonEnabled(85));
  EXPECT_TRUE(ToolbarButtonEnabled(86));
  EXPECT_TRUE(ToolbarButtonEnabled(150)) << "palette buttons stay usable";
  Key(-3);
  EXPECT_NE(CurrentTool, 5) << "a locked key does nothing";
  Key(85);  // either key ends the lock
  EXPECT_FALSE(InputLockOn());
  EXPECT_TRUE(ToolbarButtonEnabled(-3));
  // The recorded lists check the number and order of calls as well: the toolbar is shown once and
  // not hidden by unlocking, while the note-kind buttons go off and then on.
  EXPECT_EQ(toolbar, (std::vector<bool>{true}));
  EXPECT_EQ(noteKinds, (std::vector<bool>{false, true}));
}

TEST_F(StaffDispatcherTest, UnlockingReopensThePaletteGroupOnlyWhenItIsClosed) {
  Key(98);
  // The rest of the test needs the group open, because the lock has to close it before unlocking
  // can reopen it.
  ASSERT_EQ(Settings.Int(si::PaletteOpen + 2), 1);
  EnterKeyboardInputLock();
  EXPECT_EQ(Settings.Int(si::PaletteOpen + 2), 0);
  LeaveKeyboardInputLock();
  EXPECT_EQ(Settings.Int(si::PaletteOpen + 2), 1);
  EXPECT_TRUE(ToolbarButtonPressed(98));

  EnterKeyboardInputLock();
  Key(98);  // the user opens the group again during the lock
  // The flag is already 1 here, so an unlock that merely flipped it would close the group the user
  // has just opened.
  LeaveKeyboardInputLock();
  EXPECT_EQ(Settings.Int(si::PaletteOpen + 2), 1) << "the group stays open";
}

TEST_F(StaffDispatcherTest, LyricButtonsOfBothToolbarsFollowOneMode) {
  Key(59);
  EXPECT_EQ(Settings.Int(si::LyricEntry), 1);
  EXPECT_TRUE(ToolbarButtonPressed(59));
  EXPECT_TRUE(ToolbarButtonPressed(-10));
  // Button -10 has to stay usable while the value keys are disabled, because it can end lyric
  // entry even when 59 started it.
  EXPECT_TRUE(ToolbarButtonEnabled(-10));
  EXPECT_FALSE(ToolbarButtonEnabled(-3));
  Key(-10);
  EXPECT_EQ(Settings.Int(si::LyricEntry), 0);
  EXPECT_FALSE(ToolbarButtonPressed(59));
  EXPECT_FALSE(ToolbarButtonPressed(-10));
  EXPECT_TRUE(ToolbarButtonEnabled(-3));
}

}  // namespace
}  // namespace lor
