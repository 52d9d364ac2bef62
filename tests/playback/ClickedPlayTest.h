// Staff scores written with the mouse and played as the window sets the
// player up, for the tests that compare the notes heard with those
// written.
#pragma once

#include "core/Settings.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor {

class ClickedPlayTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    MakeStaffScore();
    Settings[si::AutoLineTypeCheck] = 0;
    Settings[si::TieProcessPasses] = 0;
    test::PlayAsTheWindowSetsItUp();
  }
};

}  // namespace lor
