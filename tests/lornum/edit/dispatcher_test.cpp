/*
 * Presses toolbar keys through Key and ToolbarCommand and checks what the dispatcher leaves in the
 * editor's globals: the armed tool with its degree and value, the cursor, the mode settings, the
 * button states and ToolHistory. Key 33 appears in the history as "a33", and ToolbarCommand takes
 * names of that form directly. Tool keys replace one another, latches toggle, and the input locks
 * decide which keys still act. Callbacks in EditorUi and queued message-box answers stand in for
 * the user's side of the dialogs.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/SettingsSet.h"
#include "edit/UndoCommands.h"
#include "render/RedrawState.h"
#include "tests/edit/EditFixture.h"

namespace lor {
namespace {

using DispatcherTest = EditTest;

TEST_F(DispatcherTest, ToolKeysFormOneRadioGroupBesideTheLatchingButtons) {
  Key(7);   // octave +1
  Key(21);  // one underline
  Key(31);
  EXPECT_TRUE(ToolbarButtonPressed(31));
  Key(33);
  EXPECT_FALSE(ToolbarButtonPressed(31));
  EXPECT_TRUE(ToolbarButtonPressed(33));
  EXPECT_TRUE(ToolbarButtonPressed(7));
  EXPECT_TRUE(ToolbarButtonPressed(21));
  EXPECT_EQ(CurrentTool, 1);
  // The degree is a bit and not a number: key 31 gives 1, key 32 gives 2, so key 33 gives 4.
  EXPECT_EQ(CurrentDegree, 4);
  EXPECT_EQ(CursorId, 37);
  EXPECT_EQ(ToolHistory.Key, "a33");
}

TEST_F(DispatcherTest, ToolKeyUndoesHalfMadeMarkButModeKeyCancelsNothing) {
  // The first click of a slur wrote its head in a step of its own.
  const int before = ScoreGrid.Get(10, 20, 0).SymbolCode;
  // The order counts: the step must be open before the cell is saved, and the cell saved before 99
  // is written, or undo would have no old code to bring back.
  BeginUndoStep();
  SaveUndoCell(10, 20, 0);
  ScoreGrid.At(10, 20, 0).SymbolCode = 99;
  Settings[si::SlurMode] = 1;
  Settings[si::CopyMode] = 2;

  Key(7);  // a mode key leaves the pending tools alone
  EXPECT_EQ(Settings.Int(si::SlurMode), 1);
  EXPECT_EQ(Settings.Int(si::CopyMode), 2);

  // A tool key ends both pending modes and takes back the open step, so the slur's head does not
  // stay behind without an end.
  Key(33);
  EXPECT_EQ(Settings.Int(si::SlurMode), 0);
  EXPECT_EQ(Settings.Int(si::CopyMode), 0);
  EXPECT_EQ(ScoreGrid.Get(10, 20, 0).SymbolCode, before);
}

TEST_F(DispatcherTest, ToolHistoryKeepsTheLastArmedTool) {
  Key(150);
  EXPECT_EQ(CurrentTool, 1050);
  EXPECT_EQ(ToolHistory.Key, "a150");
  EXPECT_EQ(ToolHistory.Tool, 1050);

  Key(30);
  EXPECT_EQ(ToolHistory.Key, "a30");
  EXPECT_EQ(ToolHistory.Tool, 1);

  // Commands, latches and two-click tools leave the history alone.
  for (int key : {53, 54, 7, 22, 11}) Key(key);
  EXPECT_EQ(ToolHistory.Key, "a30");
  // The 9 proves that the keys above did act, although the history stood still.
  EXPECT_EQ(Settings.Int(si::LineToolMode), 9);
  EXPECT_EQ(Settings.Int(si::CommandIssued), 0);

  // The staff-value keys have no button here and still arm their tool.
  ToolbarCommand("a-7", 30);
  EXPECT_EQ(CurrentTool, 5);
  // A quarter is 12 and each halving of the note doubles the code: 24, 48, 96, then 192 for the
  // 64th.
  EXPECT_EQ(CurrentValueCode, 192);
  EXPECT_EQ(ToolHistory.Key, "a-7");
}

// Octave and duration keys form two separate groups with at most one button down in each. Pressing
// the same key twice releases it, as {7, 7} shows; another key of the group takes over, so {21,
// 68} ends with 68 alone, mode 6 and value 3. Keys 55 and 82 belong to different groups and both
// stay down.
TEST_F(DispatcherTest, OctaveAndDurationLatches) {
  struct Case {
    std::vector<int> keys;
    int octaveMode, lineMode, valueCode;
    std::vector<int> pressed;
  };
  const Case cases[] = {
      {{7, 7}, 0, 0, 12, {}},    {{7, 9}, 3, 0, 12, {9}},       {{22, 22}, 0, 0, 12, {}},
      {{21, 68}, 0, 6, 3, {68}}, {{55, 82}, 5, 4, 6, {55, 82}},
  };
  const int latchKeys[] = {7, 8, 9, 10, 55, 56, 21, 22, 23, 82, 67, 68};
  for (const Case& c : cases) {
    // The cases share one fixture, so modes, value and buttons are all put back by hand; a latch
    // left down would spoil the next case.
    Settings[si::OctaveMode] = 0;
    Settings[si::DurationLineMode] = 0;
    CurrentValueCode = 12;
    for (int k : latchKeys) SetToolbarButtonPressed(k, false);
    for (int k : c.keys) Key(k);
    EXPECT_EQ(Settings.Int(si::OctaveMode), c.octaveMode);
    EXPECT_EQ(Settings.Int(si::DurationLineMode), c.lineMode);
    EXPECT_EQ(CurrentValueCode, c.valueCode);
    // The latches that no case key touched are checked as well, to catch a button left down by
    // mistake.
    for (int k : latchKeys) {
      const bool down = std::find(c.pressed.begin(), c.pressed.end(), k) != c.pressed.end();
      EXPECT_EQ(ToolbarButtonPressed(k), down) << "a" << k;
    }
  }
}

// A staff value changes only CurrentValueCode: key 23 had set line mode 3, and after the quarter's
// 12 both the mode and its button are as before.
TEST_F(DispatcherTest, StaffValueKeyLeavesTheLineModeAlone) {
  Key(23);
  ToolbarCommand("a-3", 30);
  EXPECT_EQ(CurrentValueCode, 12);
  EXPECT_EQ(Settings.Int(si::DurationLineMode), 3);
  EXPECT_TRUE(ToolbarButtonPressed(23));
}

TEST_F(DispatcherTest, RestKeyReleasesTheOctaveButton) {
  Key(8);
  Key(37);
  EXPECT_EQ(Settings.Int(si::OctaveMode), 0);
  EXPECT_FALSE(ToolbarButtonPressed(8));
  EXPECT_EQ(CurrentDegree, 128);
}

TEST_F(DispatcherTest, WindowLockRefusesEditingKeysUntilLiveEntryEnds) {
  Key(33);
  BeginUndoStep();
  SaveUndoCell(10, 23, 0);
  ScoreGrid.At(10, 23, 0).SymbolCode = -1;
  // Gives the lock a mixed state to preserve, with undo enabled and redo disabled.
  ShowUndoRedoEnabled(true, false);

  Key(84);  // MIDI-keyboard entry
  ASSERT_TRUE(InputLockOn());
  // Each key that got through would leave a trace: 53 would undo the cell, 31 would change the
  // degree from 4, and 21 would set a line mode.
  for (int key : {53, 19, 1, 3, 31, 21}) Key(key);
  EXPECT_EQ(ScoreGrid.Get(10, 23, 0).SymbolCode, -1) << "undo ran while locked";
  EXPECT_EQ(CurrentDegree, 4);
  EXPECT_EQ(Settings.Int(si::DurationLineMode), 0);

  Key(84);
  EXPECT_FALSE(InputLockOn());
  EXPECT_TRUE(ToolbarButtonEnabled(53)) << "undo keeps its state through the lock";
  EXPECT_TRUE(ToolbarButtonEnabled(3));
  // Ending the lock must restore the earlier states and not simply enable everything: pause was
  // off before, as nothing plays.
  EXPECT_FALSE(ToolbarButtonEnabled(5));
  Key(53);
  EXPECT_EQ(ScoreGrid.Get(10, 23, 0).SymbolCode, 0);
}

TEST_F(DispatcherTest, LockClosesTheOpenPaletteGroupAndReopensIt) {
  Settings[si::PaletteOpen + 2] = 1;
  EnterKeyboardInputLock();
  EXPECT_EQ(RememberedPaletteGroup, 2);
  LeaveKeyboardInputLock();
  EXPECT_EQ(RememberedPaletteGroup, 2);
  Settings[si::PaletteOpen + 2] = 0;
  EnterKeyboardInputLock();
  // -1 stands for no open group. Entering the lock must write it, or the 2 of the first round
  // would still be remembered.
  EXPECT_EQ(RememberedPaletteGroup, -1);
  LeaveKeyboardInputLock();
}

TEST_F(DispatcherTest, DragModeShowsThePlainCursorAndGivesTheToolBack) {
  Key(45);
  ASSERT_EQ(CursorId, 51);
  Key(85);
  EXPECT_EQ(Settings.Int(si::InputLocked), 1);
  EXPECT_EQ(CursorId, 120);
  EXPECT_EQ(Settings.Int(si::SavedCursorId), 89);
  EXPECT_FALSE(ToolbarButtonPressed(85));
  // The button stays enabled during the drag lock because the same key is the way out of it.
  EXPECT_TRUE(ToolbarButtonEnabled(85));
  EXPECT_FALSE(ToolbarButtonEnabled(45));
  Key(85);
  EXPECT_EQ(Settings.Int(si::InputLocked), 0);
  EXPECT_EQ(CursorId, 51);
  EXPECT_TRUE(ToolbarButtonEnabled(45));
}

TEST_F(DispatcherTest, LyricEntryStoresTheTypedTextsOfTheShownRows) {
  LyricsOfRow(0) = "old";
  // A row outside the shown page. Closing the boxes must not touch its text.
  LyricsOfRow(20) = "off page";
  std::array<std::string, 7> opened;
  EditorUi.OpenLyricBoxes = [&](const std::array<std::string, 7>& texts) { opened = texts; };
  EditorUi.CloseLyricBoxes = [] {
    std::array<std::string, 7> typed;
    typed[0] = "one\rtwo";
    return typed;
  };
  Key(59);
  EXPECT_EQ(opened[0], "old");
  EXPECT_FALSE(ToolbarButtonEnabled(3));
  EXPECT_TRUE(ToolbarButtonEnabled(59));
  Key(59);
  EXPECT_EQ(LyricsOfRow(0), "one\rtwo");
  EXPECT_EQ(LyricsOfRow(20), "off page");
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);
  EXPECT_TRUE(ToolbarButtonEnabled(3));
  EXPECT_EQ(ToolHistory.Key, "a59");
}

TEST_F(DispatcherTest, MetreKeysSetTheMetreAndTheStartSet) {
  // 77 is a marker on the fourth beat. Three beats fill only indexes 0 to 2 and must leave it;
  // four beats then overwrite it with 90.
  Settings[si::BeatAccent + 3] = 77;
  Key(48);
  EXPECT_EQ(Settings.Int(si::MeterNumerator), 3);
  EXPECT_EQ(Settings.Int(si::BeatAccent + 2), 90);
  EXPECT_EQ(Settings.Int(si::BeatAccent + 3), 77);
  EXPECT_EQ(SettingsSet[0].SetMeterNumerator, 3);
  Key(72);
  EXPECT_EQ(Settings.Int(si::MeterNumerator), 4);
  EXPECT_EQ(Settings.Int(si::BeatAccent + 3), 90);
}

TEST_F(DispatcherTest, KeyDialogOfMixedScoreAsksWhichKind) {
  int staffShown = 0, numberedShown = 0, preset = -1;
  EditorUi.ShowStaffKeyDialog = [&](int v) {
    ++staffShown;
    preset = v;
  };
  EditorUi.PresetStaffKeyChoice = [&](int v) { preset = v; };
  EditorUi.ShowNumberedKeyDialog = [&] { ++numberedShown; };
  RedrawNotationKind = 3;
  dialogs::QueueMsgBoxAnswer(vbYes);
  Key(42);
  EXPECT_EQ(numberedShown, 1);
  EXPECT_EQ(staffShown, 0);
  // The preset started at -1 and no staff dialog was shown, so the 0 can only have come through
  // PresetStaffKeyChoice.
  EXPECT_EQ(preset, 0);
  dialogs::QueueMsgBoxAnswer(vbCancel);
  Key(42);
  EXPECT_EQ(staffShown, 1);
  EXPECT_EQ(preset, 10);
  EXPECT_EQ(CurrentTool, 210);
  // The notation kind is a global, so it is set back to 1 for the tests that follow.
  RedrawNotationKind = 1;
}

TEST_F(DispatcherTest, PlayKeysWhileIdleOnlyFlipFollowing) {
  Key(33);
  Key(4);
  EXPECT_EQ(Settings.Int(si::FollowPlayback), 1);
  EXPECT_TRUE(ToolbarButtonPressed(4));
  EXPECT_FALSE(ToolbarButtonEnabled(5)) << "nothing plays: pause stays off";
  Key(4);
  EXPECT_EQ(Settings.Int(si::FollowPlayback), 0);
  EXPECT_FALSE(ToolbarButtonPressed(4));
  ToolbarCommand("a6", 0);  // disabled while idle: refused
  EXPECT_EQ(Settings.Int(si::ReplayRequest), 0);
  EXPECT_EQ(ToolHistory.Key, "a33");
  EXPECT_TRUE(ToolbarButtonPressed(33)) << "command keys leave the tool buttons alone";
}

TEST_F(DispatcherTest, MalformedKeysDoNothing) {
  Key(33);
  // The cases are an empty name, a prefix without a number, a wrong prefix, trailing letters and
  // an exponent. Reading only the leading digits would turn "a3x" into key 3, and reading "a1e99"
  // as a floating-point number would give a value far beyond any int.
  for (const char* key : {"", "a", "b3x", "a3x", "a1e99"}) ToolbarCommand(key, 0);
  EXPECT_EQ(CurrentDegree, 4);
  EXPECT_EQ(ToolHistory.Key, "a33");
}

}  // namespace
}  // namespace lor
