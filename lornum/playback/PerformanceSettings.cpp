// Lornum's per-bar settings: a bar whose set is in use puts its metre,
// tempo, octave base and voice tables in force, the instruments of all
// 21 voice entries included.
#include "playback/PerformanceSettings.h"

#include "core/SettingsSet.h"

namespace lor {

int ApplySettingsSet(int column, int slot, int row, int mode) {
  return ApplyBarSettingsSet(column, slot, row, mode, SettingsSetEntry::kVoices - 1);
}

}  // namespace lor
