// MIDI import, `QuantizeTrackTimes` (midi/BarQuantising.h): the grid each
// beat of a bar is written on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"
#include "platform/Rounding.h"

namespace lor {

// The grid each beat of a bar is written on: the coarsest of a sixteenth,
// a thirty-second and a sixty-fourth (down to the finest value of the
// import's notation) on which the starts of the beat's notes stay apart,
// before the start of the next note, none of them half a step off; so
// every note stands at its own time and no longer than the music needs.
class BeatGrids {
 public:
  BeatGrids(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset, const ImportTiming& timing);

  // Whether the starts first..next-1 of one beat stay apart on the grid of
  // `step`, after `before` and before `after` (the next start, on the
  // finest grid), each note keeping its time to the next start within half
  // as long again or two thirds: a run of seven notes in a beat is written
  // on the grid of sixty-fourths, not as thirty-seconds one of which
  // lasts twice as long as it sounds. A note shorter than a step of the
  // grid (`lengths`) keeps its own length so too, as a thirty-second
  // between rests does: on the sixteenths' grid it would vanish or take
  // a sixteenth, and move.
  static bool Fits(const std::vector<std::int64_t>& starts, const std::vector<std::int64_t>& lengths,
                   std::size_t first, std::size_t next, double step, std::int64_t before, std::int64_t after);

  // A position of the bar on the grid of its beat.
  std::int64_t Snap(std::int64_t at) const { return SnapTo(at, StepAt(at)); }
  // The step of the grid of the beat a position lies in.
  std::int64_t StepAt(std::int64_t at) const { return std::max<std::int64_t>(1, RoundHalfEven(steps_[BeatOf(at)])); }

 private:
  static std::int64_t SnapTo(std::int64_t at, double step);
  // The beat a position lies in, counted where it stands on the finest grid.
  std::size_t BeatOf(std::int64_t at) const;

  std::int64_t beat_;
  double finest_;
  std::vector<double>& steps_ = Steps();

  // Kept between bars, since an import asks for every bar.
  static std::vector<double>& Steps();
};

}  // namespace lor
