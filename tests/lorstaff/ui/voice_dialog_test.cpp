// Lorstaff's parts of the voice dialog: "同音组小节线不相连" edits the option
// Lorstaff draws its bar lines by, and a voice's play mode toggles between
// 0 and 1.
#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>

#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/Undo.h"
#include "edit/UndoCommands.h"
#include "dialogs/voices/VoiceDialog.h"
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class StaffVoiceDialog : public testing::Test {
 protected:
  void SetUp() override {
    test::StartMainWindow();
    test::FreshScore();
    Settings[si::Exiting] = 0;
  }
  void TearDown() override {
    Settings[si::Exiting] = 1;
    delete VoiceDialog();
    Settings[si::Exiting] = 0;
  }
  static VoiceSettingsWindow& Open() {
    ShowVoiceDialog();
    return *VoiceDialog();
  }
};

TEST_F(StaffVoiceDialog, BarLineBoxEditsTheOptionTheBarLinesAreDrawnBy) {
  Settings[si::BarlinesJoined] = 1;
  VoiceSettingsWindow& dialog = Open();
  EXPECT_FALSE(dialog.Check4->isChecked());
  dialog.Check4->click();
  EXPECT_EQ(Settings[si::BarlinesJoined], 0);
  dialog.Check4->click();
  EXPECT_EQ(Settings[si::BarlinesJoined], 1);
  dialog.Check4->click();
  Settings[si::ScoreModified] = 0;
  dialog.close();
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1) << "the score keeps the option, so it changed";
}

TEST_F(StaffVoiceDialog, PlayModeTogglesBetweenZeroAndOne) {
  constexpr int kPlayMode = si::VoiceDrumKey;
  Settings[kPlayMode] = 2;
  VoiceSettingsWindow& dialog = Open();
  for (int expected : {1, 0, 1}) {
    dialog.SSPanel3[0]->click();
    EXPECT_EQ(Settings.Int(kPlayMode), expected);
    EXPECT_EQ(dialog.SSPanel3[0]->text().toStdString(), "演奏方式 " + std::to_string(expected));
  }
  Settings[kPlayMode] = 0;
}

// The height (高度) moves every voice by octaves: one undo after the window
// closes takes the change back, in the settings and the start entry the
// player reads, and redo brings it again.
TEST_F(StaffVoiceDialog, TheHeightChangeIsOneUndoStep) {
  InstallUndoHooks();
  RecreateUndoRings();
  Settings[si::OctaveBase] = 0;
  SettingsSet[0].SetOctaveBase = 0;
  VoiceSettingsWindow& dialog = Open();
  dialog.VScroll5->setValue(2);
  dialog.close();
  ASSERT_EQ(Settings.Int(si::OctaveBase), 2);
  ASSERT_EQ(SettingsSet[0].SetOctaveBase, 2);
  ASSERT_TRUE(CanUndo());
  Undo();
  EXPECT_EQ(Settings.Int(si::OctaveBase), 0);
  EXPECT_EQ(SettingsSet[0].SetOctaveBase, 0);
  Redo();
  EXPECT_EQ(Settings.Int(si::OctaveBase), 2);
  EXPECT_EQ(SettingsSet[0].SetOctaveBase, 2);
  // Shown again, the window offers the height in force; closed without a
  // change, it leaves no step.
  Undo();
  VoiceSettingsWindow& again = Open();
  EXPECT_EQ(again.VScroll5->value(), 0);
  again.close();
  EXPECT_FALSE(CanUndo());
}

}  // namespace
}  // namespace lor
