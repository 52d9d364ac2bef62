/*
 * Drives two settings windows through their real widgets, found by object name, and checks the
 * global state they share with the rest of the program: Settings, ScoreTop, ScoreLeft, RowInfo and
 * others. The layout tests use the fixture's window_ and move data both ways, from a click or
 * scroll into the slots, and from slots or a loaded score file back into the controls. The part
 * output tests build their own window over RowInfo rows, where changes wait for the apply button.
 * Modal showings block, so those tests queue a zero timer first, which acts and closes from inside
 * the window's event loop. Tests that install the program's hooks put empty ones back at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreFile.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "dialogs/layout/LayoutSlots.h"
#include "dialogs/layout/LayoutWindow.h"
#include "dialogs/layout/LayoutWindowHooks.h"
#include "dialogs/layout/PartOutputWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtApplication.h"
#include "render/Coordinates.h"
#include "tests/dialogs/LayoutWindowFixture.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

using test::LayoutWindowTest;

// The slots are inverted: 0 means ticked and 1 means unticked. Code that reads one as a plain "on"
// flag gets the opposite of what the box shows.
TEST_F(LayoutWindowTest, ATickedBoxIsASlotOfZero) {
  for (int i : {0, 5, 11}) {
    const int slot = si::LayoutOptions + i;
    Settings[slot] = 1;
    // The slot is set to 1 and loaded first, so the box is known to be unticked and the first
    // click is a tick.
    window_->Load();
    ASSERT_FALSE(Check(i).isChecked());
    Check(i).click();
    EXPECT_TRUE(Check(i).isChecked());
    EXPECT_EQ(Settings[slot], 0) << i;
    Check(i).click();
    EXPECT_FALSE(Check(i).isChecked());
    EXPECT_EQ(Settings[slot], 1) << i;
  }
  // The lyrics box also decides whether lyrics are processed.
  Check(0).click();
  // The loop left box 0 unticked, so this first click ticks it. ProcessLyrics follows the same
  // inverted sense as the slot: 0 with the box ticked, 1 without.
  EXPECT_EQ(Settings[si::ProcessLyrics], 0);
  Check(0).click();
  EXPECT_EQ(Settings[si::ProcessLyrics], 1);
}

// Load sets the boxes from the slots, and that must not run back through the click handling as if
// the user had changed them. LayoutDialogLoading has to be 0 again once Load returns.
TEST_F(LayoutWindowTest, FillingTheBoxesLeavesTheSlotsAlone) {
  Settings[si::LayoutOptions + 3] = 0;
  Settings[si::LayoutOptions + 4] = 1;
  window_->Load();
  EXPECT_TRUE(Check(3).isChecked());
  EXPECT_FALSE(Check(4).isChecked());
  EXPECT_EQ(Settings[si::LayoutOptions + 3], 0);
  EXPECT_EQ(Settings[si::LayoutOptions + 4], 1);
  EXPECT_EQ(Settings[si::LayoutDialogLoading], 0);

  // While the boxes are filled from outside, a change is put back to match
  // its slot.
  LayoutCheckFill = 1;
  // Slot 4 holds 1, so the box is unticked. The click would tick it, but with LayoutCheckFill set
  // the box returns to unticked and the slot keeps its 1.
  Check(4).click();
  LayoutCheckFill = 0;
  EXPECT_FALSE(Check(4).isChecked());
  EXPECT_EQ(Settings[si::LayoutOptions + 4], 1);
}

TEST_F(LayoutWindowTest, PageOffsetsMoveTheScoreByTheirChange) {
  Scroll("VScroll1").setValue(120);
  EXPECT_EQ(ScoreTop, 120);
  // The page moves by the difference between the new and the old offset: going from 120 to 90
  // shifts ScoreTop by -30, which gives 90 and not 210.
  Scroll("VScroll1").setValue(90);
  EXPECT_EQ(ScoreTop, 90);
  EXPECT_EQ(Settings[si::PageOffset], 90);
  EXPECT_EQ(ValueLabel("VScroll1"), "90");
  Scroll("HScroll2").setValue(-60);
  EXPECT_EQ(ScoreLeft, -60);

  Scroll("VScroll2").setValue(45);
  Scroll("HScroll3").setValue(90);
  Scroll("HScroll4").setValue(15);
  Scroll("HScroll5").setValue(15);
  Scroll("VScroll4").setValue(300);
  // Clears the page offsets, the horizontal title and lyric offsets, and the fine and line
  // spacing. What was derived from them must follow, so ScoreTop, ScoreLeft and LineShiftX return
  // to 0 and RowSpacing to its base.
  window_->清除老版面();
  EXPECT_EQ(ScoreTop, 0);
  EXPECT_EQ(ScoreLeft, 0);
  for (int slot : {si::PageOffset, si::PageOffset + 1, si::TitleOffset + 1, si::LyricOffset + 1,
                   si::NoteSpacingFine, si::LineSpacingAdjust})
    EXPECT_EQ(Settings[slot], 0) << slot;
  EXPECT_EQ(Settings[si::TitleOffset], 45) << "the vertical title offset stays";
  EXPECT_EQ(LineShiftX, 0);
  EXPECT_EQ(RowSpacing, RowSpacingBase);
}

TEST_F(LayoutWindowTest, FineSpacingWidensTheLineAroundItsCentre) {
  struct Case {
    int value, widthChange, shift;
  };
  // The width changes by 55 for each unit, and the shift is minus half that change less the value
  // itself: for 30, 30 * 55 = 1650 and -(825 + 30) = -855; for 15, -(412.5 + 15) = -427.5, rounded
  // to -428. The cases run on one window without a reset, so each result must be counted from the
  // base width and not added to the previous one.
  for (const Case& c : {Case{15, 825, -428}, Case{-15, -825, 428}, Case{30, 1650, -855}, Case{0, 0, 0}}) {
    Scroll("HScroll5").setValue(c.value);
    EXPECT_EQ(WorkLineWidth, WorkBaseLineWidth + c.widthChange) << c.value;
    EXPECT_EQ(LineShiftX, c.shift) << c.value;
    EXPECT_EQ(Settings[si::NoteSpacingFine], c.value);
  }
}

TEST_F(LayoutWindowTest, ScrollBarsWriteTheirSlots) {
  struct Case {
    const char* bar;
    int value;
    int slot;
  };
  for (const Case& c : {Case{"VScroll2", -990, si::TitleOffset}, Case{"HScroll3", 1995, si::TitleOffset + 1},
                        Case{"VScroll3", 600, si::LyricOffset}, Case{"HScroll4", -195, si::LyricOffset + 1},
                        Case{"VScroll6", 390, si::NoteSpacing}, Case{"HScroll6", -10, si::ExtensionLineSpacing},
                        Case{"VScroll4", 1590, si::LineSpacingAdjust}}) {
    Scroll(c.bar).setValue(c.value);
    EXPECT_EQ(Settings[c.slot], c.value) << c.bar;
    EXPECT_EQ(ValueLabel(c.bar), QString::number(c.value)) << c.bar;
  }
  // The last case left VScroll4 at 1590. The slot holds only the adjustment, while RowSpacing
  // holds the sum with the base.
  EXPECT_EQ(RowSpacing, 1590 + RowSpacingBase);
  // HScroll7 is checked through the global FirstLineIndent and not through a Settings slot like
  // the bars above.
  Scroll("HScroll7").setValue(4);
  EXPECT_EQ(FirstLineIndent, 4);
  // Bounded: a value beyond the range stops at the end the slot then holds.
  Settings[si::LyricOffset + 1] = 5000;
  window_->Load();
  EXPECT_EQ(Settings[si::LyricOffset + 1], 195);
}

TEST_F(LayoutWindowTest, ScoreFileValuesTakeOverTheControls) {
  Scroll("VScroll1").setValue(120);
  Scroll("HScroll2").setValue(60);
  ASSERT_EQ(ScoreTop, 120);
  // The reader copies the values into Settings except the page offsets and
  // the fine spacing.
  auto loaded = [](int slot, float value) {
    LoadedLayoutValues[slot] = value;
    if (slot != si::PageOffset && slot != si::PageOffset + 1 && slot != si::NoteSpacingFine) Settings[slot] = value;
  };
  // The page stands at 120 and 60 when the loaded 120 and 90 arrive. The vertical difference is 0,
  // so ScoreTop stays, and the horizontal one is 30, so ScoreLeft goes to 90. Adding the loaded
  // values outright would give 240 and 150.
  loaded(si::PageOffset, 120);
  loaded(si::PageOffset + 1, 90);
  loaded(si::NoteSpacingFine, 15);
  loaded(si::LayoutOptions + 2, 0);
  loaded(si::PaperKind, 1);
  loaded(si::TitleOffset, 60);
  window_->保留初始化();
  EXPECT_EQ(ScoreTop, 120) << "equal offsets leave the page where it was";
  EXPECT_EQ(ScoreLeft, 90);
  EXPECT_EQ(Settings[si::NoteSpacingFine], 15);
  // The same shift that moving the fine spacing bar to 15 gives, so a loaded value has to pass
  // through the same calculation.
  EXPECT_EQ(LineShiftX, -428);
  EXPECT_TRUE(Check(2).isChecked());
  EXPECT_EQ(Settings[si::LayoutOptions + 2], 0);
  // The print offsets depend on the paper kind: -200 and -75 for kind 1, 0 and 105 for kind 0,
  // which is loaded below.
  EXPECT_EQ(PrintOffsetX, -200);
  EXPECT_EQ(PrintOffsetY, -75);
  EXPECT_EQ(Scroll("VScroll2").value(), 60);
  EXPECT_EQ(ValueLabel("VScroll2"), "60");
  // A 1 left here would make later calls of Load do nothing, as LockedLoadChangesNothing shows.
  EXPECT_EQ(LoadedLayoutValues[si::LayoutDialogLoading], 0);

  loaded(si::PaperKind, 0);
  window_->保留初始化();
  EXPECT_EQ(Settings[si::PaperKind], 0);
  EXPECT_EQ(PrintOffsetX, 0);
  EXPECT_EQ(PrintOffsetY, 105);
}

// Two separate flags hold Load back: the window's LoadLocked and the LayoutDialogLoading entry of
// LoadedLayoutValues. Either one is enough, and the controls take the slots only when both are 0.
TEST_F(LayoutWindowTest, LockedLoadChangesNothing) {
  Settings[si::LayoutOptions] = 1;
  Settings[si::TitleOffset] = 300;
  window_->LoadLocked = 1;
  window_->Load();
  EXPECT_TRUE(Check(0).isChecked());
  EXPECT_EQ(Scroll("VScroll2").value(), 0);
  window_->LoadLocked = 0;
  LoadedLayoutValues[si::LayoutDialogLoading] = 1;
  window_->Load();
  EXPECT_EQ(Scroll("VScroll2").value(), 0);
  LoadedLayoutValues[si::LayoutDialogLoading] = 0;
  window_->Load();
  EXPECT_FALSE(Check(0).isChecked());
  EXPECT_EQ(Scroll("VScroll2").value(), 300);
}

TEST_F(LayoutWindowTest, FontButtonsSetLyricsAndDigitFonts) {
  FontSlots[2] = {"Old", 10, 0};
  FontSlots[3] = {"OldDigits", 15, 0};
  // The answer must be queued before the click, because the dialog is asked for during it. An
  // empty optional stands for a cancelled dialog.
  dialogs::QueueFontAnswer(std::nullopt);
  window_->findChild<QPushButton*>("Command10(1)")->click();
  EXPECT_EQ(FontSlots[2].face, "Old") << "a cancelled dialog keeps the font";

  dialogs::QueueFontAnswer(FontChoice{"New", 12, true, false});
  window_->findChild<QPushButton*>("Command10(1)")->click();
  EXPECT_EQ(FontSlots[2].face, "New");
  EXPECT_EQ(FontSlots[2].size, 12);
  EXPECT_EQ(FontSlots[2].bold, 1);

  // Button 2 sets FontSlots[3], one index above its own, as button 1 sets FontSlots[2]. From this
  // answer only the bold flag is taken: the empty face and the size of 30 are both dropped.
  dialogs::QueueFontAnswer(FontChoice{"", 30, true, false});
  window_->findChild<QPushButton*>("Command10(2)")->click();
  EXPECT_EQ(FontSlots[3].face, "OldDigits") << "an empty name keeps the face";
  EXPECT_EQ(FontSlots[3].size, 15) << "the digit size belongs to the layout";
  EXPECT_EQ(FontSlots[3].bold, 1);
}

TEST_F(LayoutWindowTest, RefreshAndPrintRunTheMainWindowCommands) {
  float requestSeen = -1;
  int prints = 0;
  bool sizedFirst = false;
  // requestSeen stays at -1 until PrintPreview runs, so finding -1 here proves that the sizing
  // came first.
  LayoutWindowCommands.SizePreviewWindow = [&] { sizedFirst = requestSeen == -1; };
  // RelayoutRequest is 1 only around the preview call and is 0 again after the click, so it has to
  // be read from inside the command.
  LayoutWindowCommands.PrintPreview = [&] { requestSeen = Settings[si::RelayoutRequest]; };
  LayoutWindowCommands.Print = [&] { ++prints; };
  window_->findChild<QPushButton*>("Command1")->click();
  EXPECT_TRUE(sizedFirst) << "the preview window is sized for the paper before the page is drawn";
  EXPECT_EQ(requestSeen, 1);
  EXPECT_EQ(Settings[si::RelayoutRequest], 0);
  EXPECT_EQ(prints, 0);
  window_->findChild<QPushButton*>("Command2")->click();
  EXPECT_EQ(prints, 1);
  UnloadPrintPreview();
}

TEST_F(LayoutWindowTest, ClosingHidesAndKeepsTheWindow) {
  window_->show();
  Scroll("VScroll3").setValue(75);
  window_->close();
  EXPECT_FALSE(window_->isVisible());
  // The same window object must survive the close, with its control values, since later showings
  // use it again.
  ASSERT_EQ(LayoutWindowIfLoaded(), window_);
  EXPECT_EQ(Scroll("VScroll3").value(), 75);
  // With Exiting set the window no longer holds on to itself: the close is accepted, which close()
  // reports as true.
  Settings[si::Exiting] = 1;
  window_->show();
  EXPECT_TRUE(window_->close());
}

TEST_F(LayoutWindowTest, ShowingRefillsFromSettingsAndEndsOnClose) {
  InstallLayoutWindowHooks();
  EXPECT_EQ(window_->windowTitle(), "页面设置");
  EXPECT_EQ(Check(0).text(), "显示歌词");
  Settings[si::LayoutOptions + 1] = 0;
  Settings[si::TitleOffset + 1] = 180;
  bool sawWindow = false;
  // ShowLayoutWindow returns only after the window closes, so the checks run from a timer queued
  // beforehand. No Load is called here, so the ticked box and the 180 must come from the showing
  // itself.
  QTimer::singleShot(0, [&] {
    sawWindow = window_->isVisible() && Check(1).isChecked() && Scroll("HScroll3").value() == 180;
    window_->close();
  });
  ShowLayoutWindow();
  EXPECT_TRUE(sawWindow);
  EXPECT_FALSE(window_->isVisible());
  // The hooks are globals that outlive the test, so they are emptied to keep later tests from
  // running with them.
  Hooks = CoreHooks{};
  ScoreFileHooks = ScoreFileHookSet{};
  PreviewHooks = PreviewWindowHooks{};
}

// The layout values are saved with the score: a change made in the window
// must bring the save question, a showing without one must not.
TEST_F(LayoutWindowTest, AChangeMarksTheScoreModified) {
  InstallLayoutWindowHooks();
  struct Case {
    const char* what;
    std::function<void()> act;
    int modified;
  };
  // The cases share one window and its settings. A Qt scroll bar reports only a real change of
  // value, so 45 and 3 must differ from what the bars already show. The "nothing" case proves that
  // filling the controls on showing does not count as an edit.
  const Case cases[] = {
      {"nothing", [] {}, 0},
      {"a box", [this] { Check(2).click(); }, 1},
      {"an offset", [this] { Scroll("VScroll2").setValue(45); }, 1},
      {"the first-line indent", [this] { Scroll("HScroll7").setValue(3); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before each showing, or the 1 from an earlier case would carry over.
    Settings[si::ScoreModified] = 0;
    QTimer::singleShot(0, [&] {
      c.act();
      window_->close();
    });
    ShowLayoutWindow();
    EXPECT_EQ(Settings.Int(si::ScoreModified), c.modified);
  }
  Settings[si::ScoreModified] = 0;
  Hooks = CoreHooks{};
  ScoreFileHooks = ScoreFileHookSet{};
  PreviewHooks = PreviewWindowHooks{};
}

TEST_F(LayoutWindowTest, ScoreFileRoundTripRestoresThePageOffsets) {
  InstallLayoutWindowHooks();
  const test::TempFolder folder("lor_layout");
  const fs::path file = folder / "layout.mus";
  ResetScore();
  ScoreTitle = "x";
  Scroll("VScroll1").setValue(150);
  Scroll("VScroll2").setValue(60);
  Settings[si::LayoutOptions + 6] = 0;
  ASSERT_TRUE(SaveScoreFile(file.string()));
  // The values are moved away from the saved ones, so that the checks after loading can pass only
  // if the file brought them back.
  Scroll("VScroll1").setValue(30);
  Scroll("VScroll2").setValue(0);
  Settings[si::LayoutOptions + 6] = 1;
  ASSERT_EQ(ScoreTop, 30);
  // Neither Load nor 保留初始化 is called by hand: through the installed hooks, loading the file must
  // itself move the page from 30 to 150 and refill the controls, without showing the window.
  ASSERT_TRUE(LoadScoreFile(file.string()));
  EXPECT_EQ(ScoreTop, 150);
  EXPECT_EQ(Scroll("VScroll1").value(), 150);
  EXPECT_EQ(Scroll("VScroll2").value(), 60);
  EXPECT_TRUE(Check(6).isChecked());
  EXPECT_FALSE(window_->isVisible());
  Hooks = CoreHooks{};
  ScoreFileHooks = ScoreFileHookSet{};
  PreviewHooks = PreviewWindowHooks{};
}

// A score loaded and saved again without an edit gives the same file: the
// controls show whole twips, but values with a fraction and per-bar entries
// with any flag but 0 go back into the file unchanged.
TEST_F(LayoutWindowTest, LoadingAndSavingWithoutAnEditKeepsEveryValue) {
  InstallLayoutWindowHooks();
  const test::TempFolder folder("lor_layout_keep");
  const fs::path file = folder / "layout.mus";
  ResetScore();
  ScoreTitle = "x";
  // Values as another copy of the program may have stored them.
  SetPageOffsetVertical(150.5);
  // The setters are used because a scroll bar holds only whole numbers and could not produce these
  // fractions.
  SetPageOffsetHorizontal(-1.5);
  SetLineSpacingAdjust(1.5);
  SetTitleOffsetVertical(7.5);
  SetTitleOffsetHorizontal(-0.25);
  SetLyricOffsetVertical(2.5);
  SetNoteSpacing(190.5);
  SetNoteSpacingFine(2.5);
  SetExtensionLineSpacing(0.5);
  SettingsSet[7].SetActive = 2;
  SettingsSet[7].SetTempo = 90;
  ASSERT_TRUE(SaveScoreFile(file.string()));
  std::string first;
  ASSERT_TRUE(ReadWholeFile(file, first));

  // Resetting first makes sure the values checked below come from the file and not from memory.
  ResetScore();
  ASSERT_TRUE(LoadScoreFile(file.string()));
  EXPECT_EQ(Settings[si::LineSpacingAdjust], 1.5f);
  EXPECT_EQ(Settings[si::PageOffset], 150.5f);
  EXPECT_EQ(SettingsSet[7].SetActive, 2);
  ASSERT_TRUE(SaveScoreFile(file.string()));
  std::string second;
  ASSERT_TRUE(ReadWholeFile(file, second));
  // Comparing the whole contents also catches a changed value that has no check of its own above.
  EXPECT_EQ(second, first);

  // Moving a bar still stores the whole value it shows.
  Scroll("VScroll4").setValue(30);
  EXPECT_EQ(Settings[si::LineSpacingAdjust], 30);
  Hooks = CoreHooks{};
  ScoreFileHooks = ScoreFileHookSet{};
  PreviewHooks = PreviewWindowHooks{};
}

class PartOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    RowInfo.Clear();
    // Two voices over rows 0 to 7 make four systems. Row r belongs to voice r % 2, so voice 1 has
    // rows 1, 3, 5 and 7.
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = 7;
  }
  static QCheckBox& Box(PartOutputWindow& w, int i) { return *w.findChild<QCheckBox*>(QStringLiteral("Check1(%1)").arg(i)); }
  static void Apply(PartOutputWindow& w) { w.findChild<QPushButton*>("Command1")->click(); }
};

TEST_F(PartOutputTest, OnlyTheScoresVoicesCanBeChosen) {
  // These are all the rows of voice 1. Its box stays enabled but unticked, while boxes 2 to 15
  // have no voice and are disabled.
  for (const int r : {1, 3, 5, 7}) RowInfo[r].RowKind = 1;
  PartOutputWindow window;
  EXPECT_EQ(window.windowTitle(), "分谱输出设定");
  EXPECT_TRUE(Box(window, 0).isEnabled() && Box(window, 0).isChecked());
  EXPECT_TRUE(Box(window, 1).isEnabled());
  EXPECT_FALSE(Box(window, 1).isChecked()) << "every row of the voice hidden";
  for (int i = 2; i < 16; ++i) EXPECT_FALSE(Box(window, i).isEnabled() || Box(window, i).isChecked()) << i;
  EXPECT_EQ(Box(window, 5).text(), "显示此行");
}

// An imported score hides a voice's row in the systems where it rests, its
// first system among them: the voice still shows in the others, and its
// box is ticked, so that "生效" leaves it shown.
TEST_F(PartOutputTest, AVoiceHiddenOnlyWhereItRestsIsShown) {
  RowInfo[1].RowKind = 1;
  RowInfo[5].RowKind = 1;
  PartOutputWindow window;
  EXPECT_TRUE(Box(window, 1).isChecked());
  // Rows 3 and 7 are shown, so the box starts ticked. Applying writes the choice to the whole
  // voice, which brings the hidden rows 1 and 5 back as well.
  Apply(window);
  for (int r = 0; r <= 7; ++r) EXPECT_EQ(RowInfo[r].RowKind, 0) << r;
}

TEST_F(PartOutputTest, ApplyHidesAndShowsEveryRowOfAVoice) {
  RowInfo[2].RowKind = 2;  // a text row of voice 0
  RowInfo[4].RowKind = 3;  // an interlude row of voice 0
  PartOutputWindow window;
  Box(window, 1).click();
  for (int r = 0; r <= 7; ++r) EXPECT_EQ(RowInfo[r].RowKind, r == 2 ? 2 : r == 4 ? 3 : 0) << "nothing before 生效";
  // Both voices are written, not just the one clicked. Voice 1's rows become 1, and voice 0's rows
  // become 0, including rows 2 and 4, which lose their kinds 2 and 3.
  Apply(window);
  for (int r = 0; r <= 7; ++r) EXPECT_EQ(RowInfo[r].RowKind, r % 2) << r;
  EXPECT_EQ(RowInfo[8].RowKind, 0) << "rows past the last stay";
  Box(window, 1).click();
  Apply(window);
  for (int r = 0; r <= 7; ++r) EXPECT_EQ(RowInfo[r].RowKind, 0) << r;
}

TEST_F(PartOutputTest, ShownModallyAndClosedByItsButton) {
  bool sawWindow = false;
  QTimer::singleShot(0, [&] {
    // ShowPartOutputWindow creates the window itself and hands back no pointer, so the visible one
    // is looked up by object name. Without the close the call would not return.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != "分谱输出" || !top->isVisible()) continue;
      sawWindow = true;
      top->close();
    }
  });
  ShowPartOutputWindow();
  EXPECT_TRUE(sawWindow);
}

}  // namespace
}  // namespace lor
