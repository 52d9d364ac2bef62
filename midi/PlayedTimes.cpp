#include "midi/PlayedTimes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "midi/SoundingNotes.h"

namespace lor {

namespace {

// The event and its time; ends go before starts of the same tick.
struct Timed {
  std::int64_t tick;
  bool start;
  std::size_t order;
  MidiEventNode* node;
};

}  // namespace

void SnapPlayedTimes(MidiEventRing& track, const ImportTiming& timing, std::int64_t gridFrom) {
  const std::int64_t sixteenth = timing.TicksPerQuarter / 4, window = timing.TicksPerQuarter / 32;
  const std::int64_t together = timing.TicksPerQuarter / 8;
  if (window < 1) return;
  const auto snapped = [&](std::int64_t tick) {
    if (tick < gridFrom) return tick;
    const std::int64_t grid = gridFrom + (tick - gridFrom + sixteenth / 2) / sixteenth * sixteenth;
    return std::llabs(grid - tick) < window ? grid : tick;
  };
  std::vector<Timed> timed;
  std::int64_t now = track.Head().Ticks;
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    timed.push_back({now, c->Kind == kMidiNote, timed.size(), c});
    now += c->Ticks;
  }
  const std::int64_t total = now;
  bool moved = false;
  const std::vector<SoundingNote> notes = SoundingNotesOf(track);
  // An end moves only where no grace note starts on its way, so that a
  // note let go just before a grace note does not come to sound over it.
  const auto ClearOfStarts = [&](std::int64_t from, std::int64_t to) {
    const std::int64_t low = std::min(from, to), high = std::max(from, to);
    for (auto at = std::upper_bound(notes.begin(), notes.end(), low,
                                    [](std::int64_t tick, const SoundingNote& n) { return tick < n.on; });
         at != notes.end() && at->on <= high; ++at)
      if (at->off - at->on < together) return from;
    return to;
  };
  for (std::size_t first = 0; first < notes.size();) {
    // The notes struck one within a thirty-second of the one before (a
    // chord, a roll, a grace note and its note, a fast run) move onto a
    // sixteenth only where they all lie near it: a chord played a little
    // off the beat, not a roll or a run.
    std::size_t last = first + 1;
    while (last < notes.size() && notes[last].on - notes[last - 1].on < together) ++last;
    const std::int64_t grid = snapped(notes[first].on);
    const bool near = std::all_of(notes.begin() + static_cast<std::ptrdiff_t>(first),
                                  notes.begin() + static_cast<std::ptrdiff_t>(last),
                                  [&](const SoundingNote& n) { return snapped(n.on) == grid; });
    for (std::size_t i = first; i < last; ++i) {
      const SoundingNote& n = notes[i];
      if (n.off - n.on < together) continue;
      const std::int64_t on = near ? grid : n.on, off = ClearOfStarts(n.off, snapped(n.off));
      if (off <= on || (on == n.on && off == n.off)) continue;
      timed[n.startAt].tick = on;
      timed[n.endAt].tick = off;
      moved = true;
    }
    first = last;
  }
  if (!moved) return;
  std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    return a.start != b.start ? !a.start : a.order < b.order;
  });
  std::vector<MidiEventNode*> order;
  order.reserve(timed.size());
  for (std::size_t k = 0; k < timed.size(); ++k) {
    order.push_back(timed[k].node);
    const std::int64_t next = k + 1 < timed.size() ? timed[k + 1].tick : std::max(total, timed[k].tick);
    timed[k].node->Ticks = static_cast<std::int32_t>(next - timed[k].tick);
  }
  track.Head().Ticks = static_cast<std::int32_t>(timed.front().tick);
  track.Relink(order);
}

}  // namespace lor
