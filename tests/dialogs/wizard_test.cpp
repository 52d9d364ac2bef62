/*
 * Tests the new-score wizard by clicking its real widgets and reading back the global score state
 * they change: settings, row kinds, option flags, titles and bar-line cells. Many tests build a
 * wizard through the fixture's Open and drive it directly. Those that call ShowNewScoreWizard or
 * Opennew_Click wait inside a modal window, so they schedule their clicks with WhileShown first.
 * Message boxes take their answers from a queue, which has to be filled before the click that
 * asks.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/Startup.h"
#include "dialogs/wizard/NewScoreWizard.h"
#include "dialogs/wizard/WizardStyles.h"
#include "dialogs/wizard/WizardTemplates.h"
#include "mainwin/MainWindow.h"
#include "texts/MainWindowTexts.h"
#include "marks/BarLines.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"
#include "render/PageOptions.h"
#include "tests/mainwin/MainWindowFixture.h"

namespace lor {
namespace {

constexpr int kBarSlot = 45;

// Counts cells, not bar lines as a reader sees them, so the tests compare the result only with
// zero. LastRow is itself a valid row, hence the inclusive bound.
int BarCellCount() {
  int count = 0;
  for (int r = 0; r <= Settings.Int(si::LastRow); ++r)
    for (int c = FirstNoteColumn; c < ColumnCount; ++c)
      if (ScoreGrid.InRange(c, kBarSlot, r) && ScoreGrid.Get(c, kBarSlot, r).SymbolCode != 0) ++count;
  return count;
}

// Runs `step` inside the next modal showing of the wizard.
void WhileShown(std::function<void(NewScoreWizard&)> step) {
  // The zero-delay timer fires only once an event loop runs, so this has to be called before the
  // wizard is opened; the modal loop then runs the step. The step must close or hide the wizard,
  // or the opening call keeps waiting. `step` is captured by copy because WhileShown has returned
  // by then.
  QTimer::singleShot(0, [step] {
    NewScoreWizard* wizard = LoadedWizard();
    // A failed ASSERT here leaves only the lambda, not the test that scheduled it.
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->isVisible());
    step(*wizard);
  });
}

class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartMainWindow();
    test::FreshScore();
    OptionFlags[0] = 0;
    ReturnToWizard = 0;
    // Copied after the main window has started, so TearDown goes back to the hooks as they stood
    // at that point.
    savedMarks_ = MarksHooks;
    savedWizard_ = WizardHooks;
  }
  void TearDown() override {
    // Tests put lambdas into these global hooks that hold references to their own locals; left in
    // place, they would refer to dead variables in the next test.
    MarksHooks = savedMarks_;
    WizardHooks = savedWizard_;
    设置风格1();
    // An answer queued but not used would otherwise be given to a message box of a later test.
    dialogs::ClearQueue();
  }

  // A wizard as it is when it opens.
  std::unique_ptr<NewScoreWizard> Open() {
    auto wizard = std::make_unique<NewScoreWizard>();
    // Loads the form without showing it. State that depends on being shown needs an explicit
    // show(), as in KeyHintAndLayoutCentreButtons.
    wizard->Form_Load();
    return wizard;
  }

  MarksHookSet savedMarks_;
  WizardHookSet savedWizard_;
};

TEST_F(WizardTest, EachTemplateShapesTheScore) {
  struct Case {
    int index;
    int voices;
    int groupOfVoice0, groupOfVoice1;
    int barsThrough;
    int row1Kind;
    int drumVoice3;
  };
  // For example {4, 4, 2, 2, 0, 0, 1}: template 4 gives four voices, voices 0 and 1 in group 2, no
  // bar lines through, an ordinary row 1, and voice 3 as a drum voice.
  const Case cases[] = {
      {0, 1, 0, 0, 0, 0, 0}, {1, 2, 3, 3, 1, 0, 0}, {2, 2, 2, 2, 0, 0, 0},
      {3, 2, 2, 2, 0, 1, 0}, {4, 4, 2, 2, 0, 0, 1}, {5, 3, 0, 3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    test::FreshScore();
    auto wizard = Open();
    wizard->Option1[static_cast<std::size_t>(c.index)]->click();
    EXPECT_EQ(Settings.Int(si::VoiceCount), c.voices);
    EXPECT_EQ(Settings.Int(si::VoiceRowDefault + 0), c.groupOfVoice0);
    EXPECT_EQ(Settings.Int(si::VoiceRowDefault + 1), c.groupOfVoice1);
    // Index 20 lies well past the voices in use, yet it must hold the same group as voice 1: a
    // template fills more than the voices it shows.
    EXPECT_EQ(Settings.Int(si::VoiceRowDefault + 20), c.groupOfVoice1);
    EXPECT_EQ(OptionFlags[0], c.barsThrough);
    EXPECT_EQ(RowInfo[1].RowKind, c.row1Kind);
    EXPECT_EQ(Settings.Int(si::VoiceIsDrum + 3), c.drumVoice3);
    // The drum flag is held twice, in Settings and in SettingsSet[0], and both copies must agree.
    EXPECT_EQ(SettingsSet[0].SetIsDrum[3], c.drumVoice3);
    for (int v = 0; v < 16; ++v) EXPECT_EQ(VoiceNotation[static_cast<std::size_t>(v)], NewScoreNotation);
  }
}

// One wizard is clicked through several templates with no fresh score between them, so what a
// template leaves alone shows as well as what it sets.
TEST_F(WizardTest, TemplatesFollowingEachOtherUndoWhatTheOneBeforeSet) {
  auto wizard = Open();
  wizard->Option1[1]->click();
  wizard->Option1[5]->click();
  // On a fresh score template 5 leaves voice 0 at 0, as the table in the test above has it; here
  // the 3 set by template 1 remains.
  EXPECT_EQ(Settings.Int(si::VoiceRowDefault + 0), 3) << "voice 0 keeps the piano brace";

  bool refreshed = false;
  WizardHooks.RefreshPercussionNumbers = [&] { refreshed = true; };
  wizard->Option1[4]->click();
  EXPECT_TRUE(refreshed);
  EXPECT_EQ(Settings.Int(si::VoiceProgram + 3), 35);
  EXPECT_EQ(SettingsSet[0].SetProgram[3], 35);
  // The two lookups take their arguments in opposite order: DrumKey wants slot then voice,
  // DrumMapAt voice then slot.
  for (int slot = -3; slot <= 44; ++slot) EXPECT_EQ(SettingsSet[0].DrumKey(slot, 3), DrumMapAt(3, slot)) << slot;

  wizard->Option1[3]->click();
  EXPECT_EQ(Settings.Int(si::VoiceIsDrum + 3), 0);
  EXPECT_EQ(SettingsSet[0].SetIsDrum[3], 0);
  EXPECT_EQ(Settings.Int(si::VoiceProgram + 3), 35) << "the program stays";
  EXPECT_EQ(RowInfo[1].RowKind, 1);
  wizard->Option1[2]->click();
  EXPECT_EQ(RowInfo[1].RowKind, 0);

  // Clicking round the templates must not make the score grow.
  const int lastRow = Settings.Int(si::LastRow);
  // Sixteen clicks that end on the four-voice template 4, while lastRow was read under the
  // two-voice template 2; the row count must not follow the voice count.
  for (int round = 0; round < 4; ++round)
    for (int i : {4, 1, 5, 4}) wizard->Option1[static_cast<std::size_t>(i)]->click();
  EXPECT_EQ(Settings.Int(si::LastRow), lastRow);
  EXPECT_TRUE(dialogs::Asked().empty()) << "an empty score is reshaped without questions";
}

TEST_F(WizardTest, TheHiddenChorusRowSurvivesSavingAndReopening) {
  auto wizard = Open();
  wizard->Option1[3]->click();
  const auto file = test::DataFolder() / "wizard_chorus.mjp";
  ASSERT_TRUE(SaveScoreFile(file.string()));
  // Wipes the chorus row between saving and loading, so the kind 1 found afterwards can only have
  // come from the file.
  test::FreshScore();
  ASSERT_EQ(RowInfo[1].RowKind, 0);
  ASSERT_TRUE(LoadScoreFile(file.string()));
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  EXPECT_EQ(RowInfo[1].RowKind, 1);
  std::filesystem::remove(file);
}

TEST_F(WizardTest, OkKeepsTheTitlesAsTyped) {
  struct Case {
    const char* titleBox;
    const char* title;
    bool message;
  };
  // Only the exact prompt "乐曲名:" is cut off. Left with nothing behind it, it gives the "not set"
  // title and a message; "乐曲:月光" has a different prompt and is kept whole; a box emptied
  // completely gives an empty title without a message.
  const Case cases[] = {
      {"乐曲名:", "曲名没有设置", true},
      {"乐曲名:月光", "月光", false},
      {"月光", "月光", false},
      {"", "", false},
      {"乐曲:月光", "乐曲:月光", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titleBox);
    test::FreshScore();
    auto wizard = Open();
    wizard->Text4->setText(QString::fromUtf8(c.titleBox));
    wizard->Text2->setText(QString::fromUtf8("作词:李白"));
    if (c.message) dialogs::QueueMsgBoxAnswer(vbOK);
    wizard->OKButton->click();
    EXPECT_EQ(ScoreTitle, c.title);
    EXPECT_EQ(ComposerText, "作曲:") << "an untouched box keeps its prompt";
    // Unlike the title, the lyricist text keeps its prompt when stored.
    EXPECT_EQ(LyricistText, "作词:李白");
    const auto asked = dialogs::Asked();
    ASSERT_EQ(asked.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(asked[0].text, "曲名没有设置，请进入随心设置->设置作曲作词曲名中 进行设置。 ");
    }
    EXPECT_TRUE(wizard->Unloaded());
  }
}

TEST_F(WizardTest, TheBarsPerLineListSetsTheNextBarLineCommand) {
  // Starts from a value other than the -1 of the first entry, so a wizard that wrote the setting
  // on opening would be noticed.
  Settings[si::BarsPerLine] = 1;
  auto wizard = Open();
  EXPECT_EQ(wizard->Combo1->currentIndex(), -1);
  EXPECT_EQ(Settings.Int(si::BarsPerLine), 1) << "nothing changes until an entry is picked";
  // Entry i stores i - 1, so the first entry gives -1, with which AddBarLines below writes
  // nothing.
  const int expected[] = {-1, 0, 1, 2};
  for (int i = 0; i < 4; ++i) {
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit wizard->Combo1->activated(i);
    EXPECT_EQ(Settings.Int(si::BarsPerLine), expected[i]);
  }
  emit wizard->Combo1->activated(0);
  AddBarLines();
  EXPECT_EQ(BarCellCount(), 0);
  Settings[si::BarsPerLine] = 0;
}

TEST_F(WizardTest, StylesSetSpacingAndFontScaleAndANewWizardStartsNormal) {
  auto wizard = Open();
  wizard->Option4->click();
  EXPECT_EQ(CompactStyle, 1);
  EXPECT_FLOAT_EQ(SlotHeight, 45.0f);
  EXPECT_FLOAT_EQ(FontScale, 0.8f);
  wizard->Option3->click();
  EXPECT_EQ(CompactStyle, 0);
  EXPECT_FLOAT_EQ(SlotHeight, 60.0f);
  EXPECT_FLOAT_EQ(FontScale, 1.0f);

  // The style lives in globals that outlast the wizard. Compact is left set on purpose, so that
  // the next wizard has to bring back the normal values itself.
  wizard->Option4->click();
  wizard.reset();
  auto next = Open();
  EXPECT_TRUE(next->Option3->isChecked());
  EXPECT_EQ(CompactStyle, 0);
  EXPECT_FLOAT_EQ(SlotHeight, 60.0f);
  EXPECT_FLOAT_EQ(FontScale, 1.0f);
}

// Every control shows whole inside the window, the style options with
// their names.
TEST_F(WizardTest, EveryControlLiesInsideTheWindowWithItsCaption) {
  auto wizard = Open();
  const QRect window = wizard->rect();
  for (const QWidget* child : wizard->findChildren<QWidget*>()) {
    // isHidden is asked and not isVisible: the wizard is never shown here, so isVisible would be
    // false for every child and nothing would be checked. The combo box's popup container is
    // skipped because it is a window of its own.
    if (child->isHidden() || child->parentWidget() == nullptr || child->inherits("QComboBoxPrivateContainer")) continue;
    // A child's own geometry is relative to its direct parent; mapTo turns it into wizard
    // coordinates, which nested controls need.
    const QRect place(child->mapTo(wizard.get(), QPoint(0, 0)), child->size());
    EXPECT_TRUE(window.contains(place)) << child->objectName().toStdString();
  }
  for (const QRadioButton* option : {wizard->Option3, wizard->Option4}) {
    EXPECT_FALSE(option->text().isEmpty());
    EXPECT_EQ(option->layoutDirection(), Qt::LeftToRight);
    EXPECT_GE(option->width(), option->sizeHint().width()) << option->objectName().toStdString();
  }
}

TEST_F(WizardTest, KeyHintAndLayoutCentreButtons) {
  auto wizard = Open();
  dialogs::QueueMsgBoxAnswer(vbOK);
  wizard->Command3->click();
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  // The hint names the key button as its tooltip does.
  const auto tips = ToolButtonTips();
  // Looks the tooltip up by its key, so the hint is compared with the text in use and not with a
  // copy kept in the test.
  const auto keyButton = std::find_if(tips.begin(), tips.end(), [](const KeyedText& t) { return std::string(t.key) == "a42"; });
  ASSERT_NE(keyButton, tips.end());
  EXPECT_NE(dialogs::Asked()[0].text.find(std::string("“") + keyButton->text + "”按钮"), std::string::npos)
      << dialogs::Asked()[0].text;
  EXPECT_EQ(dialogs::Asked()[0].text.find("第七个"), std::string::npos);

  WizardHooks.ShowLayoutCentre = nullptr;
  // Whether Command4 is enabled is settled when the wizard is shown, so the test hides it and
  // shows it again after setting the hook.
  wizard->show();
  EXPECT_FALSE(wizard->Command4->isEnabled()) << "no layout centre to show";
  wizard->hide();
  int shown = 0;
  WizardHooks.ShowLayoutCentre = [&] { ++shown; };
  wizard->show();
  ASSERT_TRUE(wizard->Command4->isEnabled());
  wizard->Command4->click();
  EXPECT_EQ(shown, 1);
  wizard->hide();
}

TEST_F(WizardTest, TheVoiceDialogHidesTheWizardAndBringsTheSameOneBack) {
  int voiceDialogs = 0;
  MarksHooks.HideMainWindow = [] {};
  // The replacement returns at once, so ShowNewScoreWizard comes back with the wizard hidden but
  // still loaded, and ReturnToWizard records that it is waiting.
  MarksHooks.ShowVoiceDialog = [&] { ++voiceDialogs; };

  WhileShown([](NewScoreWizard& w) {
    w.Option1[1]->click();
    w.Text1->setText(QString::fromUtf8("作曲:张三"));
    w.Command1->click();
  });
  ShowNewScoreWizard();
  EXPECT_EQ(voiceDialogs, 1);
  EXPECT_EQ(ReturnToWizard, 1);
  ASSERT_NE(LoadedWizard(), nullptr);
  EXPECT_FALSE(LoadedWizard()->isVisible());
  EXPECT_TRUE(dialogs::Asked().empty()) << "the voice count did not change, so nothing is asked";
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);

  // Scheduled before ReturnFromVoiceDialog, which shows the wizard again. The checked template and
  // the typed text prove that it is the same object.
  WhileShown([](NewScoreWizard& w) {
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(w.Text1->text(), QString::fromUtf8("作曲:张三"));
    w.close();
  });
  ReturnFromVoiceDialog();
  EXPECT_EQ(ReturnToWizard, 0);
  EXPECT_EQ(LoadedWizard(), nullptr);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2) << "template clicks stay without OK";

  ReturnFromVoiceDialog();  // not from the wizard: nothing to show
  EXPECT_EQ(LoadedWizard(), nullptr);
}

TEST_F(WizardTest, WithoutAVoiceDialogItsButtonIsGrey) {
  MarksHooks.ShowVoiceDialog = nullptr;
  WhileShown([](NewScoreWizard& w) {
    EXPECT_FALSE(w.Command1->isEnabled());
    w.OKButton->click();
  });
  // No title is typed in this run, so OK brings up the message about the missing title.
  dialogs::QueueMsgBoxAnswer(vbOK);
  ShowNewScoreWizard();
  EXPECT_EQ(LoadedWizard(), nullptr);
}

TEST_F(WizardTest, NewScoreCommandRunsTheWizardBeforeAddingBarLines) {
  // StartupHooks is not among the hook sets that TearDown restores, so this test saves and
  // restores it itself.
  const auto saved = StartupHooks.ShowNewScoreWizard;
  InstallWizardHooks();
  EXPECT_TRUE(WizardHooks.ShowLayoutCentre);
  Settings[si::BarsPerLine] = 0;

  WhileShown([](NewScoreWizard& w) {
    w.Option1[2]->click();
    emit w.Combo1->activated(0);
    w.Text4->setText(QString::fromUtf8("乐曲名:春"));
    w.OKButton->click();
  });
  ASSERT_TRUE(MainForm().Opennew_Click());
  EXPECT_EQ(ScoreTitle, "春");
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  EXPECT_EQ(BarCellCount(), 0) << "no bar lines were asked for";
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);

  // The second run picks entry 1, which stores 0 and lets bar lines be written. It clicks no
  // template, so the voice count must be back at 1 and not stay at the 2 of the first run.
  WhileShown([](NewScoreWizard& w) {
    emit w.Combo1->activated(1);
    w.OKButton->click();
  });
  dialogs::QueueMsgBoxAnswer(vbOK);
  ASSERT_TRUE(MainForm().Opennew_Click());
  EXPECT_GT(BarCellCount(), 0);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 1);

  StartupHooks.ShowNewScoreWizard = saved;
  Settings[si::BarsPerLine] = 0;
}

}  // namespace
}  // namespace lor
