// Lorstaff's per-bar settings (`ApplySettingsSet`): a bar whose set is in
// use puts its metre, tempo, octave base and voice tables in force. The
// instruments stop at voice 19: the entry after them is the octave base,
// which keeps the set's own value.
#include "playback/PerformanceSettings.h"

namespace lor {

int ApplySettingsSet(int column, int slot, int row, int mode) {
  constexpr int kLastProgramVoice = 19;
  return ApplyBarSettingsSet(column, slot, row, mode, kLastProgramVoice);
}

}  // namespace lor
