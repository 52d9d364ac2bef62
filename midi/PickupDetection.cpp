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
  // Each track that clearly favours one beat of the bar votes for it with
  // its notes; a track that weighs its beats alike (an accompaniment of a
  // bass note and chords) does not vote, so that it cannot outweigh the
  // melody whose long notes show where the bars begin.
  std::vector<double> votes(static_cast<std::size_t>(unitsPerBar), 0.0);
  std::size_t counted = 0;
  // Each note from its start to the next start of its track.
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;
  // Where each track's first note starts.
  std::vector<std::int64_t> entries;
  for (const ImportTrack& track : tracks) {
    const MidiEventRing& ring = track.Events;
    std::vector<std::int64_t> starts;
    std::int64_t t = ring.Head().Ticks;
    for (const MidiEventNode* c = ring.Head().Next; !c->IsHead(); c = c->Next) {
      if (c->Kind == kMidiNote && c->Key != 0 && (starts.empty() || starts.back() != t)) starts.push_back(t);
      t += c->Ticks;
    }
    const std::int64_t end = t;
    if (!starts.empty()) entries.push_back(starts.front());
    std::vector<double> weight(static_cast<std::size_t>(unitsPerBar), 0.0);
    std::size_t onBeat = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const std::int64_t until = i + 1 < starts.size() ? starts[i + 1] : end;
      spans.emplace_back(starts[i], until);
      // Files are often written a tick or two off the beat.
      const std::int64_t beat = (starts[i] + unitTicks / 2) / unitTicks;
      if (std::abs(starts[i] - beat * unitTicks) > unitTicks / kBeatTolerance) continue;
      const std::int64_t lasting = std::min<std::int64_t>(until - starts[i], unitsPerBar * unitTicks);
      weight[static_cast<std::size_t>(beat % unitsPerBar)] += static_cast<double>(lasting);
      ++onBeat;
    }
    counted += onBeat;
    if (onBeat < kLeastBarsOfNotes * static_cast<std::size_t>(unitsPerBar)) continue;
    // A later beat must clearly outweigh the first; the first must clearly
    // outweigh every other.
    const auto later = std::max_element(weight.begin() + 1, weight.end());
    if (*later > kPickupEvidence * weight[0])
      votes[static_cast<std::size_t>(later - weight.begin())] += static_cast<double>(onBeat);
    else if (weight[0] > kPickupEvidence * *later)
      votes[0] += static_cast<double>(onBeat);
  }
  if (counted < kLeastBarsOfNotes * static_cast<std::size_t>(unitsPerBar)) return 0;
  const auto chosen = std::max_element(votes.begin() + 1, votes.end());
  if (*chosen <= votes[0]) return 0;
  const auto completion = unitsPerBar - static_cast<std::int32_t>(chosen - votes.begin());
  // Music written across the beat (triplets, syncopes) can weigh a later
  // beat too: the bar lines move only when fewer notes then run over one,
  // or as few while a part enters on that beat after the others began (an
  // accompaniment that waits for the melody's pickup).
  const std::int64_t bar = unitsPerBar * unitTicks;
  auto overBarLines = [&](std::int64_t added) {
    return std::count_if(spans.begin(), spans.end(), [&](const auto& span) {
      return (span.first + added) / bar != (span.second + added - unitTicks / 4) / bar;
    });
  };
  const std::int64_t chosenTick = (chosen - votes.begin()) * unitTicks;
  const std::int64_t earliest = entries.empty() ? 0 : *std::min_element(entries.begin(), entries.end());
  const bool entersThere = std::any_of(entries.begin(), entries.end(), [&](std::int64_t entry) {
    return entry > earliest && std::abs(entry - chosenTick) <= unitTicks / kBeatTolerance;
  });
  const auto moved = overBarLines(completion * unitTicks), kept = overBarLines(0);
  return moved < kept || (entersThere && moved == kept) ? completion : 0;
}

}  // namespace lor
