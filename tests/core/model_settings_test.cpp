#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Settings.h"

namespace lor {
namespace {

TEST(SettingsTest, IndicesRunFromZeroTo1700) {
  SettingsArray s;
  s.at(1700) = 3;
  EXPECT_EQ(s[1700], 3);
  EXPECT_THROW(s.at(1701), std::out_of_range);
  EXPECT_THROW(s.at(-1), std::out_of_range);
}

TEST(SettingsTest, ToggleGivesTheDistanceFromOne) {
  struct Case {
    float stored, toggled;
  };
  SettingsArray s;
  for (Case c : {Case{1, 0}, Case{0, 1}, Case{2, 1}, Case{-1, 2}, Case{0.5f, 0.5f}}) {
    s[si::ProcessLyrics] = c.stored;
    s.Toggle(si::ProcessLyrics);
    EXPECT_EQ(s[si::ProcessLyrics], c.toggled) << c.stored;
  }
}

TEST(SettingsTest, WholeNumbersRoundHalfToEvenAndFractionsKeepSinglePrecision) {
  struct Case {
    float stored;
    int whole;
  };
  SettingsArray s;
  for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{8422.5f, 8422}, Case{1.49f, 1}}) {
    s[si::VoiceCount] = c.stored;
    EXPECT_EQ(s.Int(si::VoiceCount), c.whole) << c.stored;
  }
  s[si::AccentStrength] = 1.1f;
  EXPECT_EQ(s[si::AccentStrength], 1.1f);
}

}  // namespace
}  // namespace lor
