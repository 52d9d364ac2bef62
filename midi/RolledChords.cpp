#include "midi/RolledChords.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace lor {

namespace {

// A chord being struck: where its first tone starts and ends, where its
// latest tone starts, and that tone's key.
struct Roll {
  std::int64_t first = 0;
  std::int64_t end = 0;
  std::int64_t last = 0;
  int lastKey = 0;
};

// The widest step from one tone of a rolled chord to the next: a note of
// the other hand that comes in with it is no tone of it.
constexpr int kRollReach = 12;

}  // namespace

bool StrikeRolledChords(std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends, std::int64_t together) {
  // Where the track's notes end, with where each began and its key, in
  // the order of their ends; gathered only for a track that has a chord
  // to look at.
  struct Ending {
    std::int64_t at, begun;
    int key;
  };
  std::vector<Ending> endings;
  const std::int64_t exact = std::max<std::int64_t>(1, together / 4);
  // A note begun before the chord ends where this tone starts, clearly
  // after the chord's first tone, and lies nearer the tone than the
  // chord's latest tone does: the tone goes on from it, as a line of
  // another rhythm does (a sixteenth after a dotted eighth against a
  // triplet), and is no tone of the chord.
  const auto goesOnFromANote = [&](std::int64_t on, int key, const Roll& chord) {
    if (on - chord.first <= exact) return false;
    if (endings.empty()) {
      endings.reserve(notes.size());
      for (std::size_t k = 0; k < notes.size(); ++k) endings.push_back({ends[k], notes[k].on, notes[k].start->Key});
      std::sort(endings.begin(), endings.end(), [](const Ending& a, const Ending& b) { return a.at < b.at; });
    }
    const auto from = std::lower_bound(endings.begin(), endings.end(), on - exact,
                                       [](const Ending& e, std::int64_t at) { return e.at < at; });
    for (auto e = from; e != endings.end() && e->at <= on + exact; ++e)
      if (e->begun < chord.first && std::abs(e->key - key) < std::abs(chord.lastKey - key)) return true;
    return false;
  };
  // Only the chords still sounding whose latest tone began within
  // `together`: a handful at any time, however long the track.
  std::vector<Roll> open;
  std::int64_t tick = -1;
  bool moved = false;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const std::int64_t on = notes[k].on;
    if (on != tick) {
      tick = on;
      open.erase(std::remove_if(open.begin(), open.end(),
                                [&](const Roll& r) { return r.last < on - together || r.end <= on; }),
                 open.end());
    }
    const int key = notes[k].start->Key;
    Roll* chord = nullptr;
    // A tone of a rolled chord is held: it sounds longer than the roll
    // took to reach it, twice over, where a trill's or a run's short note
    // ending with a held one does not.
    const auto heldThrough = [&](const Roll& r) { return ends[k] - on > 2 * (on - r.first); };
    for (Roll& r : open)
      if (heldThrough(r) && std::llabs(ends[k] - r.end) <= together && std::abs(key - r.lastKey) <= kRollReach &&
          !goesOnFromANote(on, key, r) && (!chord || std::llabs(ends[k] - r.end) < std::llabs(ends[k] - chord->end)))
        chord = &r;
    if (!chord) {
      open.push_back({on, ends[k], on, key});
      continue;
    }
    chord->last = on;
    chord->lastKey = key;
    if (chord->first != on) {
      notes[k].on = chord->first;
      moved = true;
    }
  }
  if (!moved) return false;
  std::vector<std::size_t> order(notes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return notes[a].on < notes[b].on; });
  std::vector<SoundingNote> byStart;
  std::vector<std::int64_t> endsByStart;
  byStart.reserve(notes.size());
  endsByStart.reserve(notes.size());
  for (const std::size_t k : order) {
    byStart.push_back(notes[k]);
    endsByStart.push_back(ends[k]);
  }
  notes = std::move(byStart);
  ends = std::move(endsByStart);
  return true;
}

}  // namespace lor
