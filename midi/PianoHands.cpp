#include "midi/PianoHands.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <utility>

namespace lor {

namespace {

constexpr int kRight = 0, kLeft = 1;
// What giving a note the other hand than its line's costs.
constexpr double kAgainstItsLine = 8;
// The most a hand strikes at once: a ninth; a chord struck wider is parted
// whatever else it costs. A hand that holds notes while it strikes others,
// more than two in all, spans an octave at most, and costs for each
// semitone beyond; two notes it may hold and strike wider apart (a bass
// held under a note a tenth above).
constexpr int kReach = 14;
constexpr double kStruckBeyondReach = 50;
constexpr int kHoldingReach = 12;
constexpr double kHeldBeyondReach = 4;
// Parting a chord, notes struck and ended together, costs the less the
// wider the gap between the hands: nothing from an octave on, for each
// semitone less this much.
constexpr int kWideGap = 12;
constexpr double kNarrowGap = 0.5;
// A note struck below a note the left hand holds (or above one the right
// hand holds) crosses the hands.
constexpr double kCrossing = 6;

using Held = std::vector<std::pair<int, std::int64_t>>;  // key, end

int KeyOf(const SoundingNote& n) { return n.start->Key; }

// What the hand striking `keys` (lowest first) costs beyond its reach, and
// for crossing the notes the other hand holds.
double Cost(const Held& own, const Held& other, int side, const std::vector<int>& keys) {
  if (keys.empty()) return 0;
  double cost = 0;
  const int struck = keys.back() - keys.front();
  if (struck > kReach) cost += kStruckBeyondReach * (struck - kReach);
  int low = keys.front(), high = keys.back();
  for (const auto& [key, end] : own) {
    low = std::min(low, key);
    high = std::max(high, key);
  }
  if (own.size() + keys.size() > 2 && high - low > kHoldingReach)
    cost += kHeldBeyondReach * (high - low - kHoldingReach);
  for (const int key : keys)
    for (const auto& [held, end] : other)
      if ((side == kRight && key < held) || (side == kLeft && key > held)) {
        cost += kCrossing;
        break;
      }
  return cost;
}

}  // namespace

std::vector<int> HandsOfNotes(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                              const std::vector<int>& leaning, std::int64_t together) {
  std::vector<int> handOf(notes.size(), kRight);
  std::array<Held, 2> held;
  std::vector<std::size_t> group;
  std::vector<int> lower, upper;
  // Whether the lines part a chord of the notes struck together (`group`,
  // lowest first) at a narrow gap.
  const auto PartsAChord = [&](const std::vector<std::size_t>& group) {
    for (std::size_t k = 1; k < group.size(); ++k) {
      const std::size_t below = group[k - 1], above = group[k];
      if (leaning[below] != leaning[above] && std::llabs(ends[below] - ends[above]) <= together &&
          KeyOf(notes[above]) - KeyOf(notes[below]) < kWideGap)
        return true;
    }
    return false;
  };
  for (std::size_t first = 0; first < notes.size();) {
    const std::int64_t on = notes[first].on;
    std::size_t last = first;
    while (last < notes.size() && notes[last].on - on <= together) ++last;
    group.resize(last - first);
    std::iota(group.begin(), group.end(), first);
    std::stable_sort(group.begin(), group.end(),
                     [&](std::size_t a, std::size_t b) { return KeyOf(notes[a]) < KeyOf(notes[b]); });
    for (Held& hand : held)
      std::erase_if(hand, [&](const std::pair<int, std::int64_t>& h) { return h.second <= on + together; });
    // Notes that their lines do not part at a chord stay with their lines.
    if (!PartsAChord(group)) {
      for (const std::size_t i : group) {
        handOf[i] = leaning[i];
        held[static_cast<std::size_t>(handOf[i])].emplace_back(KeyOf(notes[i]), ends[i]);
      }
      first = last;
      continue;
    }
    // The lowest `split` notes go to the left hand.
    std::size_t best = 0;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t split = 0; split <= group.size(); ++split) {
      lower.clear();
      upper.clear();
      double cost = 0;
      for (std::size_t k = 0; k < group.size(); ++k) {
        const int hand = k < split ? kLeft : kRight;
        (hand == kLeft ? lower : upper).push_back(KeyOf(notes[group[k]]));
        if (leaning[group[k]] != hand) cost += kAgainstItsLine;
      }
      if (split > 0 && split < group.size()) {
        const std::size_t below = group[split - 1], above = group[split];
        if (std::llabs(ends[below] - ends[above]) <= together)
          cost += kNarrowGap * std::max(0, kWideGap - (KeyOf(notes[above]) - KeyOf(notes[below])));
      }
      cost += Cost(held[kLeft], held[kRight], kLeft, lower) + Cost(held[kRight], held[kLeft], kRight, upper);
      if (cost < least) {
        least = cost;
        best = split;
      }
    }
    for (std::size_t k = 0; k < group.size(); ++k) {
      const std::size_t i = group[k];
      handOf[i] = k < best ? kLeft : kRight;
      held[static_cast<std::size_t>(handOf[i])].emplace_back(KeyOf(notes[i]), ends[i]);
    }
    first = last;
  }
  return handOf;
}

}  // namespace lor
