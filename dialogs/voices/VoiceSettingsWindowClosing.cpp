// Loading and closing the voice window. Closing normally hides it so that
// it keeps its controls; it unloads when memory is to be saved or the
// program exits.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "core/MidiPorts.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/Undo.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/voices/VoiceDialog.h"
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "texts/ApplyVoiceSettingsTexts.h"
#include "marks/BarLines.h"
#include "playback/PerformanceSettings.h"
#include "render/PageOptions.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

void Run(const std::function<void()>& hook) {
  if (hook) hook();
}

// Where ScoreValues keeps the metre's numerator and denominator.
constexpr std::size_t kMetreValues = 2;

// The settings the window edits that the score file keeps.
std::vector<int> ScoreSettingIndexes() {
  std::vector<int> indexes = {si::Tempo, si::OctaveBase, si::MeterNumerator, si::MeterDenominator};
  for (int base :
       {si::BeatAccent, si::VoiceProgram, si::VoiceDrumKey, si::VoiceIsDrum, si::VoiceVolume, si::VoiceRowDefault})
    for (int v = 0; v < SettingsSetEntry::kVoices; ++v) indexes.push_back(base + v);
  return indexes;
}

// What the window edits that the score file keeps.
std::vector<float> ScoreValues() {
  std::vector<float> values;
  for (int index : ScoreSettingIndexes()) values.push_back(Settings[index]);
  values.push_back(static_cast<float>(BarlinesJoinedOption()));
  for (const auto& voice : DrumMap) values.insert(values.end(), voice.begin(), voice.end());
  return values;
}

SettingsRecord CurrentSettings() {
  SettingsRecord record{{}, SettingsSet[0]};
  for (int index : ScoreSettingIndexes()) record.values.emplace_back(index, Settings[index]);
  return record;
}

}  // namespace

void VoiceSettingsWindow::Load() {
  ApplyTextsOpenDlg(*this);
  FitInstrumentPanels();
  PrepareBarScroll();
  adjustSize();
  CentreOnScreen(*this);
  SetBarScroll(0);
  // Without a start entry the controls would keep whatever they showed
  // last; they show the values in force instead.
  if (SettingsSet[0].SetActive != 1) 初始化OPENDLG();
  绘制鼓设置线();
  loadedScoreValues_ = ScoreValues();
  loadedSettings_ = CurrentSettings();
}

void VoiceSettingsWindow::reject() { close(); }

void VoiceSettingsWindow::closeEvent(QCloseEvent* event) {
  if (QueryUnload()) {
    event->accept();
    Unload();
  } else {
    event->ignore();
  }
  // The wizard opens modally and may open this window again, so it waits
  // until this close has finished.
  if (VoiceDialogHooks.ReturnToWizard) QTimer::singleShot(0, VoiceDialogHooks.ReturnToWizard);
}

bool VoiceSettingsWindow::QueryUnload() {
  StoreStartEntryOnClose();
  const std::vector<float> values = ScoreValues();
  if (!loadedScoreValues_.empty() && values != loadedScoreValues_) {
    Settings[si::ScoreModified] = 1;
    // One undo gives back what the window changed: the height, the tempo,
    // the voices, the metre with the bar lines it brought.
    BeginUndoStep();
    CurrentUndoStep().JoinSettings(loadedSettings_);
    loadedSettings_ = CurrentSettings();
    // A new metre: the empty rows take its bar lines, in the same step.
    if (values[kMetreValues] != loadedScoreValues_[kMetreValues] ||
        values[kMetreValues + 1] != loadedScoreValues_[kMetreValues + 1])
      FitEmptyRowsToMetre();
    loadedScoreValues_ = values;
  }
  SendProgramChanges(1);
  bool unload = true;
  if (Settings.Int(si::Exiting) == 0) {
    if (Settings.Int(si::OptimiseMemory) == 0) {
      unload = false;
      hide();
    }
    CloseMidiOut();
    OpenMidiOut();
    Run(VoiceDialogHooks.ShowMainWindow);
  }
  RedrawPage(0);
  return unload;
}

void VoiceSettingsWindow::Unload() {
  SendProgramChanges(1);
  Run(VoiceDialogHooks.ShowMainWindow);
  deleteLater();
}

}  // namespace lor
