/*
 * Looks up a beat's weight in the settings table.
 */
#include "playback/BeatAccents.h"

#include <algorithm>

#include "core/Settings.h"

namespace lor {

std::optional<double> BeatAccentAt(float beatPosition) {
  // Written negated so that NaN is refused too.
  if (!(beatPosition >= 0)) return std::nullopt;
  const int beat = beatPosition < kAccentedBeats ? static_cast<int>(beatPosition) : kAccentedBeats - 1;
  return Settings[si::BeatAccent + beat];
}

}  // namespace lor
