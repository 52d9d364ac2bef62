// Bars longer than the beat accents' seventeen beats (18/16 to 25/16, 40/8,
// as a file or an import brings them), written with a program's own
// tools: every note they hold sounds, the last ones too, and the next bar
// starts on time.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::test {

// How a program writes the bars: `note` writes the i-th note (of the
// metre's value, its key one of kLongBarKeys) at a column, `barLine` a bar
// line, `quarter` a quarter note of key kLongBarLastKey after the bar.
struct LongBarEntry {
  std::function<void()> fresh, done;
  std::function<void(int i, int column, int denominator)> note;
  std::function<void(int column)> barLine;
  std::function<void(int column)> quarter;
};

inline constexpr std::array<int, 5> kLongBarKeys = {60, 62, 64, 65, 67};
inline constexpr int kLongBarLastKey = 67;

inline void ExpectEveryNoteOfLongBarsToSound(const LongBarEntry& e) {
  const struct {
    const char* name;
    int numerator, denominator;
  } metres[] = {{"18/16", 18, 16}, {"21/16", 21, 16}, {"25/16", 25, 16}, {"40/8", 40, 8}};
  for (const auto& m : metres) {
    SCOPED_TRACE(m.name);
    e.fresh();
    Settings[si::MeterNumerator] = static_cast<float>(m.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(m.denominator);
    SettingsSet[0].SetMeterNumerator = m.numerator;
    SettingsSet[0].SetMeterDenominator = m.denominator;
    const double step = 4.0 / m.denominator;
    std::vector<Onset> sounds;
    for (int i = 0; i < m.numerator; ++i) {
      e.note(i, 3 + i, m.denominator);
      sounds.push_back({i * step, step, kLongBarKeys[static_cast<std::size_t>(i) % kLongBarKeys.size()]});
    }
    e.barLine(3 + m.numerator);
    e.quarter(4 + m.numerator);
    sounds.push_back({m.numerator * step, 1, kLongBarLastKey});
    ExpectPlayedAsWritten(sounds);
    e.done();
  }
}

}  // namespace lor::test
