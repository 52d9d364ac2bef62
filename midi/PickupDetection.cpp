#include "midi/PickupDetection.h"

#include <algorithm>
#include <cstdlib>

#include "midi/MidiEventRing.h"

namespace lor {

namespace {

// How much more the beat the bars seem to begin on must weigh than the
// first beat of the file's own bars before the import moves its bar lines.
constexpr double kPickupEvidence = 1.5;
// Fewer note starts than this many bars' worth of beats tell nothing.
constexpr std::size_t kLeastBarsOfNotes = 2;
// A note starts on a beat when it is off by at most this part of the beat.
constexpr std::int64_t kBeatTolerance = 8;

}  // namespace

std::int32_t PickupCompletionBeats(const std::vector<ImportTrack>& tracks, std::int32_t unitsPerBar,
                                   std::int64_t unitTicks) {
  if (unitsPerBar < 2 || unitTicks <= 0) return 0;
  std::vector<double> weight(static_cast<std::size_t>(unitsPerBar), 0.0);
  std::size_t counted = 0;
  // Each note from its start to the next start of its track.
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;
  for (const ImportTrack& track : tracks) {
    const MidiEventRing& ring = track.Events;
    std::vector<std::int64_t> starts;
    std::int64_t t = ring.Head().Ticks;
    for (const MidiEventNode* c = ring.Head().Next; !c->IsHead(); c = c->Next) {
      if (c->Kind == kMidiNote && c->Key != 0 && (starts.empty() || starts.back() != t)) starts.push_back(t);
      t += c->Ticks;
    }
    const std::int64_t end = t;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const std::int64_t until = i + 1 < starts.size() ? starts[i + 1] : end;
      spans.emplace_back(starts[i], until);
      // Files are often written a tick or two off the beat.
      const std::int64_t beat = (starts[i] + unitTicks / 2) / unitTicks;
      if (std::abs(starts[i] - beat * unitTicks) > unitTicks / kBeatTolerance) continue;
      const std::int64_t lasting = std::min<std::int64_t>(until - starts[i], unitsPerBar * unitTicks);
      weight[static_cast<std::size_t>(beat % unitsPerBar)] += static_cast<double>(lasting);
      ++counted;
    }
  }
  if (counted < kLeastBarsOfNotes * static_cast<std::size_t>(unitsPerBar)) return 0;
  const auto heaviest = std::max_element(weight.begin() + 1, weight.end());
  if (*heaviest <= kPickupEvidence * weight[0]) return 0;
  const auto completion = unitsPerBar - static_cast<std::int32_t>(heaviest - weight.begin());
  // Music written across the beat (triplets, syncopes) can weigh a later
  // beat too: the bar lines move only when fewer notes then run over one.
  const std::int64_t bar = unitsPerBar * unitTicks;
  auto overBarLines = [&](std::int64_t added) {
    return std::count_if(spans.begin(), spans.end(), [&](const auto& span) {
      return (span.first + added) / bar != (span.second + added - unitTicks / 4) / bar;
    });
  };
  return overBarLines(completion * unitTicks) < overBarLines(0) ? completion : 0;
}

}  // namespace lor
