#include "midi/MusicKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace lor {

namespace {

constexpr int kLeastSharps = -7, kMostSharps = 7;
// How much each pitch class above a key's tonic stands out in music in that
// key, major and minor (the tonal hierarchy measured by Krumhansl and
// Kessler).
constexpr std::array<double, 12> kMajorProfile{6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
constexpr std::array<double, 12> kMinorProfile{6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};
// How much a bar's notes weigh against a key for standing out where the
// key's do not, beside their share outside its scale.
constexpr double kProfileWeight = 0.5;
constexpr int kKeys = 2 * (kMostSharps - kLeastSharps + 1);
// What moving to another key costs, in bars' worth of notes outside the
// key: more than a bar or two of chromatic notes, less than a passage
// of several bars in the other key.
constexpr double kChangeOfKey = 1.0;
// Moving between a key and its relative (the other mode of one signature,
// B minor from D major) changes no sign of the signature and happens in
// most pieces: it costs far less, so a few bars whose raised sixth and
// seventh fit the relative minor are spelled in it.
constexpr double kChangeOfMode = 0.15;
// Among keys that fit alike, each step round the circle of fifths from the
// signature's key, or to its other mode, costs this little.
constexpr double kDistance = 1e-4;

MusicKey KeyOfIndex(int index) { return {kLeastSharps + index / 2, index % 2 == 1}; }

// The index of the other mode of the same signature.
std::size_t RelativeOf(std::size_t index) { return index ^ 1u; }

int Modulo(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

// The pitch classes of a key's scale: the major scale of its signature,
// and for the minor key also its raised sixth and seventh.
std::array<bool, 12> PitchClassesOfKey(MusicKey key) {
  static constexpr int kMajorSteps[] = {0, 2, 4, 5, 7, 9, 11};
  const int tonic = Modulo(7 * key.sharps, 12);  // the major tonic
  std::array<bool, 12> scale{};
  for (const int step : kMajorSteps) scale[static_cast<std::size_t>(Modulo(tonic + step, 12))] = true;
  if (key.minor) {
    scale[static_cast<std::size_t>(Modulo(tonic + 6, 12))] = true;
    scale[static_cast<std::size_t>(Modulo(tonic + 8, 12))] = true;
  }
  return scale;
}

// A key's tonal hierarchy on the pitch classes from C, with its mean and
// the spread about it.
struct KeyProfile {
  std::array<double, 12> weight{};
  double mean = 0, spread = 0;
};

KeyProfile ProfileOf(MusicKey key) {
  const int major = Modulo(7 * key.sharps, 12);
  const int tonic = key.minor ? Modulo(major - 3, 12) : major;
  const std::array<double, 12>& hierarchy = key.minor ? kMinorProfile : kMajorProfile;
  KeyProfile p;
  for (int pc = 0; pc < 12; ++pc) {
    p.weight[static_cast<std::size_t>(pc)] = hierarchy[static_cast<std::size_t>(Modulo(pc - tonic, 12))];
    p.mean += p.weight[static_cast<std::size_t>(pc)] / 12;
  }
  for (const double w : p.weight) p.spread += (w - p.mean) * (w - p.mean);
  return p;
}

// How unlike a bar's notes rise and fall to the key's hierarchy: 0 for
// alike, 1 for opposite, one half for unrelated or for a bar without
// spread (`mean` and `spread` the bar's).
double Unlike(const BarPitchClasses& bar, double mean, double spread, const KeyProfile& key) {
  if (spread <= 0) return 0.5;
  double both = 0;
  for (std::size_t pc = 0; pc < 12; ++pc) both += (bar[pc] - mean) * (key.weight[pc] - key.mean);
  return (1 - both / std::sqrt(spread * key.spread)) / 2;
}

}  // namespace

std::vector<MusicKey> KeysOfBars(const std::vector<BarPitchClasses>& bars, MusicKey kept) {
  kept.sharps = std::clamp(kept.sharps, kLeastSharps, kMostSharps);
  std::array<std::array<bool, 12>, kKeys> scales;
  std::array<KeyProfile, kKeys> profiles;
  std::array<double, kKeys> bias;
  for (int k = 0; k < kKeys; ++k) {
    const MusicKey key = KeyOfIndex(k);
    scales[static_cast<std::size_t>(k)] = PitchClassesOfKey(key);
    profiles[static_cast<std::size_t>(k)] = ProfileOf(key);
    bias[static_cast<std::size_t>(k)] = kDistance * (std::abs(key.sharps - kept.sharps) + (key.minor != kept.minor));
  }
  // The cheapest way to each key at the end of each bar, and the key of
  // the bar before on that way.
  const auto keptIndex = static_cast<std::size_t>(2 * (kept.sharps - kLeastSharps) + (kept.minor ? 1 : 0));
  std::array<double, kKeys> cost;
  cost.fill(kChangeOfKey);
  cost[keptIndex] = 0;
  std::vector<std::array<std::int8_t, kKeys>> from(bars.size());
  for (std::size_t b = 0; b < bars.size(); ++b) {
    double total = 0, spread = 0;
    for (const double d : bars[b]) total += d;
    for (const double d : bars[b]) spread += (d - total / 12) * (d - total / 12);
    const auto cheapest = std::min_element(cost.begin(), cost.end());
    const double moved = *cheapest + kChangeOfKey;
    std::array<double, kKeys> unlike{};
    if (total > 0)
      for (std::size_t k = 0; k < kKeys; ++k) unlike[k] = Unlike(bars[b], total / 12, spread, profiles[k]);
    // The signature's key is left only for notes outside its scale: it
    // fits their weights as well as any key.
    unlike[keptIndex] = *std::min_element(unlike.begin(), unlike.end());
    std::array<double, kKeys> next;
    for (std::size_t k = 0; k < kKeys; ++k) {
      double outside = 0;
      for (std::size_t pc = 0; pc < 12; ++pc)
        if (!scales[k][pc]) outside += bars[b][pc];
      std::size_t before = static_cast<std::size_t>(cheapest - cost.begin());
      double reached = moved;
      if (cost[RelativeOf(k)] + kChangeOfMode < reached) {
        before = RelativeOf(k);
        reached = cost[before] + kChangeOfMode;
      }
      if (cost[k] <= reached) {
        before = k;
        reached = cost[k];
      }
      from[b][k] = static_cast<std::int8_t>(before);
      const double misfit = total > 0 ? outside / total + kProfileWeight * unlike[k] : 0;
      next[k] = reached + misfit + bias[k];
    }
    cost = next;
  }
  std::vector<MusicKey> keys(bars.size());
  auto k = static_cast<std::size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
  for (std::size_t b = bars.size(); b-- > 0;) {
    keys[b] = KeyOfIndex(static_cast<int>(k));
    k = static_cast<std::size_t>(from[b][k]);
  }
  return keys;
}

}  // namespace lor
