// The values a per-bar settings set puts in force: Settings' metre, tempo
// and octave base, the voices' beat accents, programs, percussion flags,
// drum-key modes and volumes, and the drum map. Between the walks that
// pass the bars (a play, a compile, a page redraw) they are the score's
// own, which a save writes and the dialogs show.
#pragma once

#include <vector>

#include "core/ScoreTables.h"

namespace lor {

class BarSetValues {
 public:
  // The values in force now.
  BarSetValues();
  // Puts them in force again.
  void Restore() const;

 private:
  std::vector<float> settings_;
  decltype(DrumMap) drumMap_;
};

// Puts the values in force at its making back in force at its end.
class KeepBarSetValues {
 public:
  KeepBarSetValues() = default;
  ~KeepBarSetValues() { kept_.Restore(); }
  KeepBarSetValues(const KeepBarSetValues&) = delete;
  KeepBarSetValues& operator=(const KeepBarSetValues&) = delete;

 private:
  BarSetValues kept_;
};

}  // namespace lor
