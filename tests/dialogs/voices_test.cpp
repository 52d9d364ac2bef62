// The voice window: its controls write Settings and DrumMap at once, the
// lists audition on the MIDI output, and its strip stores and shows the
// per-bar settings. Driven through its widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <utility>
#include <vector>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "dialogs/voices/DrumView.h"
#include "dialogs/voices/VoiceDialog.h"
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "dialogs/wizard/WizardTemplates.h"
#include "edit/EditorUi.h"
#include "texts/MessageTexts.h"
#include "marks/BarLines.h"
#include "marks/MarksHooks.h"
#include "platform/MidiOut.h"
#include "platform/qt/QtApplication.h"
#include "render/PageOptions.h"

namespace lor {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Another name for the same block of settings: one value per voice, 0 to 2, shown as the playing
// manner.
constexpr int kPlayingManner = si::VoiceDrumKey;

class VoiceWindow : public ::testing::Test {
 protected:
  // Puts the globals that the window reads into a known state: four voices, 3/4, tempo 120,
  // volumes 100 and accents 90. The score's own defaults are not relied on. Tests that need other
  // values set them before calling Open, because the window reads them while loading.
  void SetUp() override {
    EnsureApplication();
    FillMessageTexts();
    SetMidiOutTestSink(&sink);
    OpenMidiOut();
    for (int v = 0; v <= 20; ++v) {
      Settings[si::VoiceProgram + v] = 0;
      Settings[si::VoiceIsDrum + v] = 0;
      Settings[kPlayingManner + v] = 0;
      Settings[si::VoiceVolume + v] = 100;
      Settings[si::BeatAccent + v] = 90;
      Settings[si::VoiceRowDefault + v] = 0;
    }
    Settings[si::VoiceCount] = 4;
    Settings[si::MeterNumerator] = 3;
    Settings[si::MeterDenominator] = 4;
    Settings[si::Tempo] = 120;
    Settings[si::OctaveBase] = 0;
    Settings[si::BarCounter] = 10;
    Settings[si::Exiting] = 0;
    Settings[si::OptimiseMemory] = 0;
    OptionFlags[0] = 1;
    SettingsSet.Clear();
    InitDrumMap();
    mainShown = 0;
    VoiceDialogHooks.ShowMainWindow = [this] { ++mainShown; };
    VoiceDialogHooks.ReturnToWizard = nullptr;
  }

  void TearDown() override {
    // Closing only hides the window, so it would carry its state into the next test unless it is
    // deleted here. Deleting null does nothing, which covers tests that never opened it. The
    // output is closed before its sink is detached.
    delete VoiceDialog();
    VoiceDialogHooks = {};
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
  }

  // Clears the sink after showing, so that Sent() holds only what the test itself causes. A second
  // call in the same test shows the existing window again if it was not unloaded.
  VoiceSettingsWindow& Open() {
    ShowVoiceDialog();
    sink.Clear();
    return *VoiceDialog();
  }

  std::vector<Bytes> Sent() const {
    std::vector<Bytes> out;
    for (const MidiMessage& m : sink.Messages()) out.push_back(m.bytes);
    return out;
  }

  // Qt signals a change only when the value differs, so scrolling to the current position triggers
  // nothing.
  static void Scroll(QScrollBar* bar, int value) { bar->setValue(value); }

  RecordingMidiSink sink;
  int mainShown = 0;
};

TEST_F(VoiceWindow, LoadFillsTextsAndEnablesTheUsedVoicesAndBeats) {
  // Row 15 lies beyond the three beats of the metre. The value checks that loading does not
  // overwrite the accents of disabled rows.
  Settings[si::BeatAccent + 15] = 77;
  VoiceSettingsWindow& dlg = Open();
  EXPECT_EQ(dlg.windowTitle().toStdString(), "设   置  与  信  息");
  EXPECT_EQ(dlg.SSOption1[0]->text().toStdString(), "声部 0");
  EXPECT_EQ(dlg.SSOption1[15]->text().toStdString(), "声部 15");
  EXPECT_EQ(dlg.SSPanel1[0]->text().toStdString(), "普通乐器");
  EXPECT_EQ(dlg.SSPanel3[0]->text().toStdString(), "演奏方式 0");
  ASSERT_EQ(dlg.List1->count(), 128);
  // The percussion list starts at drum 35, so its 47 rows cover 35 to 81 and a row number is the
  // drum number minus 35.
  ASSERT_EQ(dlg.List2->count(), 47);
  EXPECT_EQ(dlg.SSPanel2[0]->text().toStdString(), "0-大钢琴");

  // Two limits apply: the voice rows follow the voice count of 4, the accent rows follow the
  // metre's upper number of 3.
  for (int v = 0; v < 16; ++v) {
    EXPECT_EQ(dlg.SSOption1[v]->isEnabled(), v < 4) << v;
    EXPECT_EQ(dlg.VScroll8[v]->isEnabled(), v < 4) << v;
    EXPECT_EQ(dlg.VScroll1[v]->isEnabled(), v < 3) << v;
  }
  EXPECT_EQ(Settings[si::BeatAccent + 15], 77) << "disabled rows keep their values";
  EXPECT_EQ(dlg.Label11->text(), "120");
  EXPECT_TRUE(dlg.SSOption1[0]->isChecked());

  Scroll(dlg.VScroll6, 5);
  EXPECT_EQ(Settings[si::MeterNumerator], 5);
  for (int b = 0; b < 16; ++b) EXPECT_EQ(dlg.VScroll1[b]->isEnabled(), b < 5) << b;
}

// Every instrument and percussion name shows whole in a voice's panel.
TEST_F(VoiceWindow, InstrumentPanelsHoldTheLongestNames) {
  VoiceSettingsWindow& dlg = Open();
  const QLabel* panel = dlg.SSPanel2[0];
  // Measured in the panel's font, because the panel and not the list has to hold the name.
  const QFontMetrics metrics(panel->font());
  for (const QListWidget* list : {dlg.List1, dlg.List2})
    for (int i = 0; i < list->count(); ++i)
      EXPECT_LE(metrics.horizontalAdvance(list->item(i)->text()), panel->contentsRect().width())
          << list->item(i)->text().toStdString();
}

// The lists themselves show every entry whole beside their scroll bar.
TEST_F(VoiceWindow, InstrumentAndDrumListsShowTheirLongestEntriesWhole) {
  VoiceSettingsWindow& dlg = Open();
  for (const QListWidget* list : {dlg.List1, dlg.List2}) {
    // The viewport is what stands beside the scroll bar.
    const int room = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i)
      EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()), room)
          << list->objectName().toStdString() << " " << list->item(i)->text().toStdString();
  }
}

TEST_F(VoiceWindow, ScrollBarsWriteSettingsAndLabels) {
  VoiceSettingsWindow& dlg = Open();
  struct Case {
    QScrollBar* bar;
    QLabel* label;
    int index;
    int value;
  };
  // Together the rows cover both per-row arrays and single values, including a negative one: the
  // octave base goes down to -2.
  const Case cases[] = {{dlg.VScroll1[2], dlg.Label6[2], si::BeatAccent + 2, 60},
                        {dlg.VScroll8[3], dlg.Label15[3], si::VoiceVolume + 3, 45},
                        {dlg.VScroll3, dlg.Label11, si::Tempo, 88},
                        {dlg.VScroll5, dlg.Label8, si::OctaveBase, -2},
                        {dlg.VScroll2, dlg.Label9, si::MeterDenominator, 8}};
  for (const Case& c : cases) {
    Scroll(c.bar, c.value);
    EXPECT_EQ(Settings[c.index], c.value) << c.bar->objectName().toStdString();
    EXPECT_EQ(c.label->text().toInt(), c.value) << c.bar->objectName().toStdString();
  }
}

// The metre's lower number is a note value: the scroll bar's arrows and its
// thumb reach 1, 2, 4, 8 and 16 and nothing between them (no 6/5 or 6/7).
TEST_F(VoiceWindow, TheMetresLowerNumberStepsThroughNoteValues) {
  VoiceSettingsWindow& dlg = Open();
  struct Step {
    QAbstractSlider::SliderAction action;
    int shown;
  };
  // The fixture starts at 4, so the first step gives 8. At the ends, 16 and 1, a further step
  // stays put. A page step moves by one note value, just like an arrow.
  const Step steps[] = {{QAbstractSlider::SliderSingleStepAdd, 8},  {QAbstractSlider::SliderSingleStepAdd, 16},
                        {QAbstractSlider::SliderSingleStepAdd, 16}, {QAbstractSlider::SliderSingleStepSub, 8},
                        {QAbstractSlider::SliderSingleStepSub, 4},  {QAbstractSlider::SliderSingleStepSub, 2},
                        {QAbstractSlider::SliderSingleStepSub, 1},  {QAbstractSlider::SliderSingleStepSub, 1},
                        {QAbstractSlider::SliderSingleStepAdd, 2},  {QAbstractSlider::SliderSingleStepSub, 1},
                        {QAbstractSlider::SliderPageStepAdd, 2}};
  for (const Step& step : steps) {
    dlg.VScroll2->triggerAction(step.action);
    EXPECT_EQ(Settings[si::MeterDenominator], step.shown);
    EXPECT_EQ(dlg.VScroll2->value(), step.shown);
    EXPECT_EQ(dlg.Label9->text().toInt(), step.shown);
  }
  // The thumb dragged between two note values lands on the next one in
  // the direction it moved: from 4 up to 6, from 8 down to 7, and so on.
  for (const auto& [dragged, shown] : {std::pair{6, 8}, std::pair{7, 4}, std::pair{5, 8}, std::pair{12, 16},
                                       std::pair{1, 1}, std::pair{3, 4}, std::pair{3, 2}}) {
    // The cases form a chain, since the direction depends on where the previous one ended. The
    // steps above end at 2: 2 to 6 rises to 8, 8 to 7 falls to 4, 4 to 5 rises to 8. The value 3
    // therefore gives 4 when coming from 1, but 2 when coming from 4. Reordering the list would
    // change the results.
    Scroll(dlg.VScroll2, dragged);
    EXPECT_EQ(Settings[si::MeterDenominator], shown) << "dragged to " << dragged;
    EXPECT_EQ(dlg.Label9->text().toInt(), shown) << "dragged to " << dragged;
  }
}

// One setting per voice holds the grouping: 1 for Check2, 2 for Check1, 3 for Check3 and 0 for
// none. Ticking one box must untick the others, and clicking the ticked box again goes back to 0.
TEST_F(VoiceWindow, GroupingBoxesKeepOneTicked) {
  VoiceSettingsWindow& dlg = Open();
  dlg.Check2[1]->click();
  EXPECT_EQ(Settings[si::VoiceRowDefault + 1], 1);
  dlg.Check1[1]->click();
  EXPECT_FALSE(dlg.Check2[1]->isChecked());
  EXPECT_EQ(Settings[si::VoiceRowDefault + 1], 2);
  dlg.Check3[1]->click();
  EXPECT_FALSE(dlg.Check1[1]->isChecked());
  EXPECT_EQ(Settings[si::VoiceRowDefault + 1], 3);
  dlg.Check3[1]->click();
  EXPECT_EQ(Settings[si::VoiceRowDefault + 1], 0);
}

TEST_F(VoiceWindow, PlayingMannerCyclesThroughThreeValues) {
  VoiceSettingsWindow& dlg = Open();
  // Starts from the fixture's 0; the third click wraps round from 2.
  for (int expected : {1, 2, 0}) {
    dlg.SSPanel3[2]->click();
    EXPECT_EQ(Settings[kPlayingManner + 2], expected);
    EXPECT_EQ(dlg.SSPanel3[2]->text().toStdString(), "演奏方式 " + std::to_string(expected));
  }
}

TEST_F(VoiceWindow, InstrumentChoiceSoundsUnlessMuted) {
  VoiceSettingsWindow& dlg = Open();
  // The lists act on the voice whose option is checked, so voice 1 is chosen first. The sink is
  // cleared afterwards, so only the choice of instrument is judged.
  dlg.SSOption1[1]->click();
  sink.Clear();
  // Any sound is held back while this setting is 1, yet the program and the panel's text still
  // change.
  Settings[1124] = 1;
  dlg.List1->setCurrentRow(40);
  EXPECT_EQ(Settings[si::VoiceProgram + 1], 40);
  EXPECT_EQ(dlg.SSPanel2[1]->text().toStdString(), "40-小提琴");
  EXPECT_TRUE(Sent().empty());

  Settings[1124] = 0;
  dlg.List1->setCurrentRow(73);
  EXPECT_EQ(Settings[si::VoiceProgram + 1], 73);
  // On channel 1, the program change to 73 comes before the note-on, so the test note 60 sounds
  // with the new instrument.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xC1, 73}, {0x91, 60, 110}}));
}

TEST_F(VoiceWindow, DrumChoiceWritesProgramAndDrumMapAtTheMarker) {
  Settings[si::VoiceIsDrum + 2] = 1;
  Settings[si::VoiceProgram + 2] = 35;
  VoiceSettingsWindow& dlg = Open();
  // Remembered because choosing a voice moves the list to its drum, and that selection must not be
  // taken for a user's choice and written to the map.
  const std::uint8_t before = DrumMapAt(2, 23);
  dlg.SSOption1[2]->click();
  EXPECT_EQ(DrumMapAt(2, 23), before) << "choosing the voice only shows its drum";
  EXPECT_TRUE(dlg.List2->isEnabled());
  EXPECT_FALSE(dlg.List1->isEnabled());
  EXPECT_FALSE(dlg.Picture1->isHidden());

  ASSERT_EQ(dlg.VScroll7->value(), 23);
  sink.Clear();
  dlg.List2->setCurrentRow(5);
  // Row 5 is drum 35 + 5 = 40. It goes both to the voice's program and to the map slot at the
  // marker, 23.
  EXPECT_EQ(Settings[si::VoiceProgram + 2], 40);
  EXPECT_EQ(DrumMapAt(2, 23), 40);
  EXPECT_EQ(dlg.SSPanel2[2]->text().toStdString(), "40-Electric Snare 电子弦乐");
  // Percussion sounds on channel 9, whatever the voice's number, and the drum number serves as the
  // note.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xC9, 40}, {0x99, 40, 110}}));

  dlg.SSPanel1[0]->click();  // any switch refreshes the percussion programs
  // The refresh puts percussion programs back to 35. The drum picked for the slot survives because
  // it is also kept in the map.
  EXPECT_EQ(Settings[si::VoiceProgram + 2], 35);
  EXPECT_EQ(DrumMapAt(2, 23), 40);
}

TEST_F(VoiceWindow, DrumMarkerSelectsTheSlotsDrum) {
  Settings[si::VoiceIsDrum + 0] = 1;
  Settings[si::VoiceProgram + 0] = 35;
  VoiceSettingsWindow& dlg = Open();
  // Set after Open and before the marker moves: the map is read at the time of the move.
  DrumMapAt(0, 20) = 42;
  DrumMapAt(0, 21) = 0;
  Scroll(dlg.VScroll7, 20);
  EXPECT_EQ(dlg.List2->currentRow(), 42 - 35);
  // Moving the marker also changes the voice's program, here from 35 to the slot's drum 42.
  EXPECT_EQ(Settings[si::VoiceProgram], 42);
  Scroll(dlg.VScroll7, 21);
  EXPECT_EQ(dlg.List2->currentRow(), 42 - 35) << "a slot without a drum leaves the list";
  // The list still shows 42, but that leftover selection must not be written into the empty slot.
  EXPECT_EQ(DrumMapAt(0, 21), 0);
}

TEST_F(VoiceWindow, PercussionSwitchWithSixteenVoicesKeepsVoiceNine) {
  // With sixteen voices in use, voice 9 has to stay percussion. Its own switch therefore cannot
  // turn it off and merely resets its program from 40 to 35.
  Settings[si::VoiceCount] = 16;
  Settings[si::VoiceIsDrum + 9] = 1;
  Settings[si::VoiceProgram + 9] = 40;
  Settings[si::VoiceProgram + 3] = 12;
  Settings[kPlayingManner + 3] = 2;
  VoiceSettingsWindow& dlg = Open();

  dlg.SSPanel1[9]->click();
  EXPECT_EQ(Settings[si::VoiceIsDrum + 9], 1);
  EXPECT_EQ(Settings[si::VoiceProgram + 9], 35);
  EXPECT_EQ(dlg.SSPanel1[9]->text().toStdString(), "打击乐器");

  dlg.SSPanel1[3]->click();
  EXPECT_EQ(Settings[si::VoiceIsDrum + 3], 1);
  // Turning a voice into percussion drops its playing manner along with its old instrument.
  EXPECT_EQ(Settings[kPlayingManner + 3], 0);
  EXPECT_EQ(Settings[si::VoiceProgram + 3], 35);
  EXPECT_EQ(dlg.SSPanel2[3]->text().toStdString(), "35-Acoustic Bass Drum  低音合成鼓");

  // Cleared by hand to show that switching a different voice puts the flag back.
  Settings[si::VoiceIsDrum + 9] = 0;
  dlg.SSPanel1[3]->click();
  EXPECT_EQ(Settings[si::VoiceIsDrum + 3], 0);
  // Going back to an ordinary instrument gives program 0, not the 12 the voice had before it
  // became percussion.
  EXPECT_EQ(Settings[si::VoiceProgram + 3], 0);
  EXPECT_EQ(Settings[si::VoiceIsDrum + 9], 1) << "voice 9 becomes percussion again";
}

TEST_F(VoiceWindow, OutOfRangeValuesAreShownButKept) {
  // There is no row 200 in a list of 128 instruments, so the panel stays empty. Neither loading
  // nor choosing the voice may write a corrected value back.
  Settings[si::VoiceProgram + 1] = 200;
  Settings[si::Tempo] = 900;
  VoiceSettingsWindow& dlg = Open();
  EXPECT_EQ(dlg.SSPanel2[1]->text(), "");
  EXPECT_EQ(dlg.Label11->text(), "900");
  dlg.SSOption1[1]->click();
  EXPECT_EQ(Settings[si::VoiceProgram + 1], 200);
  EXPECT_EQ(Settings[si::Tempo], 900);
}

TEST_F(VoiceWindow, BarLineJoiningBox) {
  VoiceSettingsWindow& dlg = Open();
  // The box shows the opposite of the flag: unticked while OptionFlags[0] is 1, ticked when it is
  // 0.
  EXPECT_FALSE(dlg.Check4->isChecked());
  dlg.Check4->click();
  EXPECT_EQ(OptionFlags[0], 0);
  dlg.Check4->click();
  EXPECT_EQ(OptionFlags[0], 1);
}

// --- Per-bar settings ---

TEST_F(VoiceWindow, StoreAtABarKeepsEntryZeroUntouched) {
  // A fraction shows whether the tempo was touched. Scrolling to an unused bar leaves 72.5 as it
  // is, while storing rounds it to 72.
  Settings[si::Tempo] = 72.5f;
  Settings[si::VoiceRowDefault + 1] = 3;
  VoiceSettingsWindow& dlg = Open();
  Scroll(dlg.HScroll1, 7);
  EXPECT_EQ(dlg.Command4->text(), "7");
  EXPECT_EQ(Settings[si::Tempo], 72.5f) << "an unused entry changes nothing";
  dlg.Command3->click();
  const SettingsSetEntry& e = SettingsSet[7];
  EXPECT_EQ(e.SetActive, 1);
  EXPECT_EQ(e.SetTempo, 72);
  EXPECT_EQ(e.SetMeterNumerator, 3);
  EXPECT_EQ(e.SetRowDefault[1], 3);
  // The two lookups take their arguments in opposite order: DrumKey wants the slot and then the
  // voice, DrumMapAt the voice and then the slot.
  EXPECT_EQ(e.DrumKey(23, 9), DrumMapAt(9, 23));
  dlg.close();
  // The window was closed while standing at bar 7, so no start entry is made.
  EXPECT_EQ(SettingsSet[0].SetActive, 0);
}

TEST_F(VoiceWindow, TempoRoundsHalfToEven) {
  for (auto [tempo, stored] : {std::pair{72.5f, 72}, std::pair{73.5f, 74}}) {
    // Without this the entry stored in the first round would be loaded on opening and replace the
    // tempo set below.
    SettingsSet.Clear();
    Settings[si::Tempo] = tempo;
    VoiceSettingsWindow& dlg = Open();
    dlg.Command3->click();
    EXPECT_EQ(SettingsSet[0].SetTempo, stored) << tempo;
  }
}

TEST_F(VoiceWindow, ClosingAtBarZeroStoresTheStartEntryOnce) {
  Settings[si::Tempo] = 96;
  // The highest voice row used here, 20, with slot 44, to show that the far end of the map is
  // stored too. The 49 checked further down is a default from InitDrumMap.
  DrumMapAt(20, 44) = 77;
  VoiceSettingsWindow& dlg = Open();
  dlg.close();
  const SettingsSetEntry& e = SettingsSet[0];
  EXPECT_EQ(e.SetActive, 1);
  EXPECT_EQ(e.SetTempo, 96);
  EXPECT_EQ(e.DrumKey(44, 20), 77);
  EXPECT_EQ(e.DrumKey(15, 0), 49);

  // The first half left a start entry behind, so the table is emptied before checking that closing
  // at bar 3 makes none.
  SettingsSet.Clear();
  Open();
  Scroll(VoiceDialog()->HScroll1, 3);
  VoiceDialog()->close();
  EXPECT_EQ(SettingsSet[0].SetActive, 0) << "closing at another bar stores nothing";
}

TEST_F(VoiceWindow, ShowingAnEntryLoadsItButNotItsGrouping) {
  SettingsSetEntry& e = SettingsSet[4];
  e.SetActive = 1;
  e.SetMeterNumerator = 6;
  e.SetMeterDenominator = 8;
  e.SetTempo = 140;
  e.SetOctaveBase = 1;
  // Set here and left at 0 in the start-entry test, where the DrumMap keeps its contents.
  e.SetProgram[20] = 1;
  e.SetProgram[0] = 40;
  e.SetVolume[2] = 33;
  e.SetRowDefault[0] = 2;
  e.DrumKey(23, 9) = 56;
  VoiceSettingsWindow& dlg = Open();
  Scroll(dlg.HScroll1, 4);
  EXPECT_EQ(Settings[si::MeterNumerator], 6);
  EXPECT_EQ(Settings[si::Tempo], 140);
  EXPECT_EQ(Settings[si::OctaveBase], 1);
  EXPECT_EQ(Settings[si::VoiceVolume + 2], 33);
  EXPECT_EQ(DrumMapAt(9, 23), 56);
  EXPECT_EQ(dlg.Label10->text(), "6");
  EXPECT_EQ(dlg.Label15[2]->text(), "33");
  EXPECT_EQ(dlg.SSPanel2[0]->text().toStdString(), "40-小提琴");
  EXPECT_FALSE(dlg.Check1[0]->isChecked());
  // The entry holds grouping 2 for voice 0, but the setting keeps its 0: grouping is stored with a
  // bar and not loaded from it.
  EXPECT_EQ(Settings[si::VoiceRowDefault], 0);
}

TEST_F(VoiceWindow, StartEntryWithoutDrumKeysKeepsTheDrumMap) {
  SettingsSet[0].SetActive = 1;
  SettingsSet[0].SetTempo = 100;
  SettingsSet[0].SetMeterNumerator = 4;
  SettingsSet[0].SetMeterDenominator = 4;
  // Opening shows bar 0 and so loads its entry: the tempo becomes 100. The entry carries no drum
  // keys, and its zeros must not wipe the map.
  Open();
  EXPECT_EQ(Settings[si::Tempo], 100);
  EXPECT_EQ(DrumMapAt(0, 15), 49);
}

TEST_F(VoiceWindow, ClearDropsAnEntryButNeverTheStart) {
  SettingsSet[0].SetActive = 1;
  SettingsSet[0].SetTempo = 120;
  SettingsSet[5].SetActive = 1;
  SettingsSet[5].SetTempo = 200;
  VoiceSettingsWindow& dlg = Open();
  // The window stands at bar 0 here, and the start entry is refused. At bar 5 the same button
  // works and then returns the scroll bar to 0.
  dlg.Command5->click();
  EXPECT_EQ(SettingsSet[0].SetActive, 1);
  Scroll(dlg.HScroll1, 5);
  dlg.Command5->click();
  EXPECT_EQ(SettingsSet[5].SetActive, 0);
  // Dropping only clears the active mark; the old values stay in the table and count for nothing
  // while SetActive is 0.
  EXPECT_EQ(SettingsSet[5].SetTempo, 200);
  EXPECT_EQ(dlg.HScroll1->value(), 0);
}

// The window's values and the per-bar table are saved with the score: a
// change made here must bring the save question, merely looking must not.
TEST_F(VoiceWindow, ChangesMarkTheScoreModified) {
  struct Case {
    const char* what;
    std::function<void(VoiceSettingsWindow&)> act;
    int modified;
  };
  const Case cases[] = {
      {"open and close", [](VoiceSettingsWindow&) {}, 0},
      {"tempo", [](VoiceSettingsWindow& d) { Scroll(d.VScroll3, 150); }, 1},
      {"instrument", [](VoiceSettingsWindow& d) { d.List1->setCurrentRow(40); }, 1},
      {"bar-line joining", [](VoiceSettingsWindow& d) { d.Check4->click(); }, 1},
      {"percussion switch", [](VoiceSettingsWindow& d) { d.SSPanel1[2]->click(); }, 1},
      {"store at a bar", [](VoiceSettingsWindow& d) { Scroll(d.HScroll1, 3); d.Command3->click(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases change these values and closing at bar 0 stores them as the start entry.
    // Without the reset, opening would load that entry, and a case that sets a value already in
    // place would change nothing.
    SettingsSet.Clear();
    Settings[si::Tempo] = 120;
    Settings[si::VoiceProgram + 0] = 0;
    Settings[si::VoiceIsDrum + 2] = 0;
    OptionFlags[0] = 1;
    VoiceSettingsWindow& dlg = Open();
    // Cleared after opening, so only the action and the closing count. The first case shows that
    // storing the start entry on close is not a change in itself.
    Settings[si::ScoreModified] = 0;
    c.act(dlg);
    dlg.close();
    EXPECT_EQ(Settings.Int(si::ScoreModified), c.modified);
  }

  SettingsSet[4].SetActive = 1;
  VoiceSettingsWindow& dlg = Open();
  Settings[si::ScoreModified] = 0;
  Scroll(dlg.HScroll1, 4);
  dlg.Command5->click();
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1) << "dropping a bar's settings";
  Settings[si::ScoreModified] = 0;
}

// A score begun in 2/4 (the wizard's "设定音色及节拍" opens this window)
// shows its empty rows with the bar lines of 2/4 once the window closes.
TEST_F(VoiceWindow, ANewMetreGivesTheEmptyRowsItsBarLines) {
  Settings[si::VoiceCount] = 1;
  ResetScore();
  Settings[si::VoiceCount] = 1;
  Settings[si::MeterNumerator] = 4;
  Settings[si::BarsPerLine] = 0;
  AddBarLines();
  // Finds the columns of the top row that hold a bar line; their number tells how many bars the
  // row has.
  auto bars = [] {
    std::vector<int> columns;
    for (int c = FirstColumn; c < ColumnCount; ++c)
      if (ScoreGrid.Get(c, kSlotBarLine, 0).SymbolCode == kCodeBarLine) columns.push_back(c);
    return columns;
  };
  // Three bars of four quarters make twelve quarters a row. The same twelve give six bars of 2/4
  // after the change.
  ASSERT_EQ(bars().size(), 3u);
  VoiceSettingsWindow& dlg = Open();
  Scroll(dlg.VScroll6, 2);
  Scroll(dlg.VScroll2, 4);
  // The new bar lines are looked for only after this call, since closing is the step under test.
  dlg.close();
  EXPECT_EQ(bars().size(), 6u) << "six bars of 2/4 a row";
}

TEST_F(VoiceWindow, LeftAndRightStepBetweenUsedEntries) {
  for (int n : {0, 4, 9}) {
    SettingsSet[n].SetActive = 1;
    SettingsSet[n].SetMeterNumerator = 4;
    SettingsSet[n].SetMeterDenominator = 4;
    // Tempos of 100, 104 and 109 identify the entries, so a check of 100 + bar proves that the
    // button loaded the entry it landed on.
    SettingsSet[n].SetTempo = 100 + n;
  }
  Settings[si::BarCounter] = 9;
  VoiceSettingsWindow& dlg = Open();
  dlg.Command6->click();
  EXPECT_EQ(dlg.HScroll1->value(), 0) << "left at bar 0";
  struct Step {
    int from;
    QPushButton* button;
    int to;
  };
  // Bar 6 is unused and lies between entries: left goes to 4, right to 9. From 9 there is nothing
  // further right, so the position holds.
  for (const Step& s : {Step{6, dlg.Command6, 4}, Step{6, dlg.Command7, 9}, Step{9, dlg.Command7, 9}}) {
    Scroll(dlg.HScroll1, s.from);
    s.button->click();
    EXPECT_EQ(dlg.HScroll1->value(), s.to) << s.from;
    EXPECT_EQ(dlg.Command4->text().toInt(), s.to);
    EXPECT_EQ(Settings[si::Tempo], 100 + s.to);
  }
}

TEST_F(VoiceWindow, BarScrollStopsAtTheTablesLastEntry) {
  // The scroll range follows the bar count, but must stop at the table's last index, or a scroll
  // could ask for an entry that does not exist.
  Settings[si::BarCounter] = 7000;
  VoiceSettingsWindow& dlg = Open();
  EXPECT_EQ(dlg.HScroll1->maximum(), SettingsSetTable::kLast);
}

// --- Closing and hooks ---

TEST_F(VoiceWindow, PercussionCallsWorkBeforeTheWindowWasShown) {
  ASSERT_EQ(VoiceDialog(), nullptr);
  Settings[si::VoiceIsDrum + 5] = 1;
  Settings[si::VoiceProgram + 5] = 50;
  // Works on Settings alone and turns program 50 into 35 with no window loaded.
  RefreshPercussionNumbers();
  EXPECT_EQ(Settings[si::VoiceProgram + 5], 35);
  // This call needs the window, so it loads one and leaves it hidden.
  SwitchVoicePercussion(2);
  EXPECT_EQ(Settings[si::VoiceIsDrum + 2], 1);
  ASSERT_NE(VoiceDialog(), nullptr);
  EXPECT_TRUE(VoiceDialog()->isHidden());
}

TEST_F(VoiceWindow, CloseHidesTheWindowAndBringsBackTheMainWindow) {
  int wizard = 0;
  VoiceDialogHooks.ReturnToWizard = [&] { ++wizard; };
  VoiceSettingsWindow& dlg = Open();
  sink.Clear();
  dlg.Command1->click();
  EXPECT_TRUE(dlg.isHidden());
  EXPECT_EQ(VoiceDialog(), &dlg) << "hidden, not unloaded";
  EXPECT_EQ(mainShown, 1);
  // The main window is back as soon as the close returns, while the wizard's hook runs only once
  // pending events are processed.
  QCoreApplication::processEvents();
  EXPECT_EQ(wizard, 1);
  EXPECT_FALSE(Sent().empty()) << "every voice's program is sent again";
}

TEST_F(VoiceWindow, ClosingWhileExitingUnloads) {
  Open();
  Settings[si::Exiting] = 1;
  // While the program is exiting, a close deletes the window instead of hiding it. The deletion is
  // deferred, so its event is sent by hand before the pointer is checked. The count of 1 guards
  // against showing the main window twice, on the close and again on the unload.
  VoiceDialog()->close();
  EXPECT_EQ(mainShown, 1) << "only the unload shows the main window";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(VoiceDialog(), nullptr);
}

TEST_F(VoiceWindow, HooksReachTheLoadedWindow) {
  InstallVoiceDialogHooks();
  // Set again after the install, so that the counter is in force whatever the install assigned.
  VoiceDialogHooks.ShowMainWindow = [this] { ++mainShown; };
  MarksHooks.ShowVoiceDialog();
  VoiceSettingsWindow* dlg = VoiceDialog();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());

  // A metre of 2/2 reaches the label and the lower-number scroll bar, and leaves just the first
  // two accent rows enabled.
  EditorUi.SetVoiceDialogMetre(2, 2);
  EXPECT_EQ(dlg->Label10->text(), "2");
  EXPECT_EQ(dlg->VScroll2->value(), 2);
  EXPECT_TRUE(dlg->VScroll1[1]->isEnabled());
  EXPECT_FALSE(dlg->VScroll1[2]->isEnabled());

  Scroll(dlg->HScroll1, 6);
  Hooks.VoiceDialogResetScroll();
  EXPECT_EQ(dlg->HScroll1->value(), 0);
  EXPECT_EQ(dlg->Command4->text(), "0");
  // These hooks belong to global tables that TearDown does not reset. Left in place, they would
  // let a later test reach this window's code unasked.
  MarksHooks.ShowVoiceDialog = nullptr;
  MarksHooks.HideMainWindow = nullptr;
  WizardHooks.RefreshPercussionNumbers = nullptr;
  Hooks.VoiceDialogResetScroll = nullptr;
  EditorUi.SetVoiceDialogMetre = nullptr;
}

}  // namespace
}  // namespace lor
