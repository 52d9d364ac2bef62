/*
 * Checks the settings array (bounds, toggling, rounding) and the clearing of the settings set
 * table. Each test builds its own object, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/Settings.h"
#include "core/SettingsSet.h"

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
  // The result is |stored - 1|, so only 0 and 1 swap: 2 becomes 1, and a second toggle would give
  // 0, not 2.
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
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where a plain cast would give 3
  // for the latter.
  for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{8422.5f, 8422}, Case{1.49f, 1}, Case{-1.5f, -2},
                 Case{-0.4f, 0}, Case{7.0f, 7}, Case{-3.0f, -3}, Case{0.0f, 0}, Case{16777216.0f, 16777216}}) {
    s[si::VoiceCount] = c.stored;
    EXPECT_EQ(s.Int(si::VoiceCount), c.whole) << c.stored;
  }
  s[si::AccentStrength] = 1.1f;
  // The f suffix matters: as a double, 1.1 differs from the stored float.
  EXPECT_EQ(s[si::AccentStrength], 1.1f);
}

// Clearing empties every entry written since the last clear, through
// either accessor, at both ends of the table and after earlier clears.
TEST(SettingsSetTest, ClearEmptiesEveryWrittenEntry) {
  auto table = std::make_unique<SettingsSetTable>();
  // The scan below reads through a const reference, so it takes no writable access to the entries
  // it checks.
  const SettingsSetTable& read = *table;
  const struct Case {
    bool checked;  // written through at() rather than []
    int index;
  } cases[] = {{false, 17}, {true, SettingsSetTable::kLast}, {false, 0}, {true, 4}, {false, SettingsSetTable::kLast}};
  // All cases share one table, so later ones also test writing again after a clear, kLast
  // included.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    SettingsSetEntry& e = c.checked ? table->at(c.index) : (*table)[c.index];
    e.SetTempo = 90;
    e.DrumKey(44, 20) = 35;
    table->Clear();
    for (int i = 0; i <= SettingsSetTable::kLast; ++i) ASSERT_EQ(read[i], SettingsSetEntry{}) << i;
  }
  EXPECT_THROW(table->at(SettingsSetTable::kLast + 1), std::out_of_range);
}

}  // namespace
}  // namespace lor
