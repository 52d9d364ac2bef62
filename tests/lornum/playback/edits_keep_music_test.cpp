// Songs generated from seeds, a numbered melody over a voice shown as a
// staff, in several metres and on lines of different lengths, are written
// with the editor's clicks and edited the same way: bars inserted and
// deleted in every voice, empty columns inserted, a note erased or entered,
// at the first and last bar of a system and of a page, inside a bar, at the
// piece's last bar, on an empty voice and at a tie over a bar line. After
// each edit the exported file and the player sound every note it did not
// touch at its time, bars after a bar inserted or deleted a bar later or
// earlier, and no bar is split over two lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Settings.h"
#include "render/Coordinates.h"
#include "tests/edit/EditOracleTest.h"

namespace lor {
namespace {

using test::StaffKind;

// The systems that open a page of the score picture after the first, as
// the page keys turn them.
std::vector<int> PagesOpened() {
  const int voices = Settings.Int(si::VoiceCount);
  const int systemsAPage = std::max(1, VisibleRowCount() / voices);
  std::vector<int> systems;
  for (int s = systemsAPage; s * voices <= Settings.Int(si::LastRow); s += systemsAPage) systems.push_back(s);
  return systems;
}

using EditsKeepTheMusicTest = EditOracleTest;

TEST_F(EditsKeepTheMusicTest, ASongWithAStaffVoice) {
  for (const SeededMetre& m : {SeededMetre{3, 4, 31}, SeededMetre{4, 4, 32}, SeededMetre{2, 4, 33}})
    Check({"a song with a staff voice", m.numerator, m.denominator, {StaffKind::Numbered, StaffKind::Bass}, false, 1,
           m.seed},
          PagesOpened);
}

}  // namespace
}  // namespace lor
