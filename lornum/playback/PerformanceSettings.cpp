// Lornum's per-bar settings: a bar whose set is in use puts its metre,
// tempo, octave base and voice tables in force.
#include "playback/PerformanceSettings.h"

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/Rounding.h"

namespace lor {

int ApplySettingsSet(int column, int slot, int row, int mode) {
  if (!ScoreGrid.InRange(column, slot, row)) return 0;
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  if (column == FirstColumn && slot == kSlotBarLine && row == 0) cell.PlayLength = 0;
  const int n = RoundHalfEven(cell.PlayLength);
  // Bars numbered past the table have no set of their own.
  if (!SettingsSetTable::Valid(n)) return 0;
  const SettingsSetEntry& e = SettingsSet[n];
  if (e.SetActive != 1) return 0;
  ApplySetMetreTempoOctave(e);
  const int voiceCount = Settings.Int(si::VoiceCount);
  const int lastVoice = mode == 3 && voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 20;
  ApplySetVoiceTables(e, lastVoice, true);
  if (mode == 0) SendProgramChanges(voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0);
  return 1;
}

}  // namespace lor
