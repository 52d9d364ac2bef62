// The empty score the speed benchmarks fill: `voices` voices over `rows`
// rows, `columns` columns from the first note column, 4/4 at `tempo`, every
// beat accent 120 and every volume 100. Each benchmark writes its own notes.
#pragma once

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"

namespace lor::test {

inline void MakeBenchScore(int voices, int rows, int firstNote, int columns, int tempo) {
  Settings = SettingsArray{};
  FirstColumn = 2;
  FirstNoteColumn = firstNote;
  ColumnCount = firstNote + columns;
  Settings[si::VoiceCount] = static_cast<float>(voices);
  Settings[si::LastRow] = static_cast<float>(rows - 1);
  Settings[si::AccentFactor] = 1;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, rows + 16);
  SettingsSet.Clear();
  SettingsSetEntry& e = SettingsSet[0];
  e.SetActive = 1;
  e.SetMeterNumerator = 4;
  e.SetMeterDenominator = 4;
  e.SetTempo = tempo;
  for (int v = 0; v < SettingsSetEntry::kVoices; ++v) {
    e.SetBeatAccent[v] = 120;
    e.SetVolume[v] = 100;
  }
}

}  // namespace lor::test
