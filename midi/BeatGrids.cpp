#include "midi/BeatGrids.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lor {

BeatGrids::BeatGrids(const std::vector<MidiEventNode*>& bar, const std::vector<std::int64_t>& onset,
                     const ImportTiming& timing)
    : beat_(std::max(1, timing.BeatTicks)), finest_(timing.TicksPerQuarter / (4.0 * std::max(1, timing.FinestPerSixteenth))) {
  const int beats = static_cast<int>((timing.BarTicks + beat_ - 1) / beat_);
  // A beat without notes keeps the sixteenths' grid.
  steps_.assign(static_cast<std::size_t>(std::max(1, beats)), timing.TicksPerQuarter / 4.0);
  // The starts of the notes, chord tones aside; kept between bars, as
  // the grids are, since an import asks for every bar.
  thread_local std::vector<std::int64_t> starts, lengths;
  starts.clear();
  lengths.clear();
  for (std::size_t i = 0; i < bar.size(); ++i)
    if (bar[i]->Kind == kMidiNote && bar[i]->Ticks > 0) {
      starts.push_back(onset[i]);
      lengths.push_back(bar[i]->Ticks);
    }
  std::int64_t before = -1;  // the last start placed, on its grid
  for (std::size_t first = 0; first < starts.size();) {
    const std::size_t b = BeatOf(starts[first]);
    std::size_t next = first;
    while (next < starts.size() && BeatOf(starts[next]) == b) ++next;
    const std::int64_t after = next < starts.size() ? SnapTo(starts[next], finest_) : INT64_MAX;
    for (double step = timing.TicksPerQuarter / 4.0; step >= finest_ - 1e-9; step /= 2) {
      steps_[b] = step;
      if (Fits(starts, lengths, first, next, step, before, after)) break;
    }
    before = SnapTo(starts[next - 1], steps_[b]);
    first = next;
  }
}

bool BeatGrids::Fits(const std::vector<std::int64_t>& starts, const std::vector<std::int64_t>& lengths,
                     std::size_t first, std::size_t next, double step, std::int64_t before, std::int64_t after) {
  const auto keeps = [](double sounded, double written) { return written <= 1.5 * sounded && 1.5 * written >= sounded; };
  std::int64_t last = before;
  for (std::size_t k = first; k < next; ++k) {
    const std::int64_t snapped = SnapTo(starts[k], step);
    const std::int64_t following = k + 1 < next ? SnapTo(starts[k + 1], step) : after;
    if (snapped <= last || snapped >= following) return false;
    // A start half a step off (a dotted sixteenth's end on the grid of
    // sixteenths) stands plainly between the grid's places.
    if (std::fabs(std::fabs(static_cast<double>(snapped - starts[k])) - step / 2) <= step / 16) return false;
    if (k + 1 < starts.size() &&
        !keeps(static_cast<double>(starts[k + 1] - starts[k]), static_cast<double>(following - snapped)))
      return false;
    if (static_cast<double>(lengths[k]) < step &&
        !keeps(static_cast<double>(lengths[k]), static_cast<double>(SnapTo(starts[k] + lengths[k], step) - snapped)))
      return false;
    last = snapped;
  }
  return true;
}

std::int64_t BeatGrids::SnapTo(std::int64_t at, double step) {
  // Steps of whole ticks, the usual case, snap without floating point.
  if (const auto whole = static_cast<std::int64_t>(step); whole == step && whole > 0 && at >= 0)
    return (at + whole / 2) / whole * whole;
  return RoundHalfEven(std::round(static_cast<double>(at) / step) * step);
}

std::size_t BeatGrids::BeatOf(std::int64_t at) const {
  const std::int64_t b = SnapTo(at, finest_) / beat_;
  return static_cast<std::size_t>(std::clamp<std::int64_t>(b, 0, static_cast<std::int64_t>(steps_.size()) - 1));
}

std::vector<double>& BeatGrids::Steps() {
  thread_local std::vector<double> steps;
  return steps;
}

}  // namespace lor
