// Pieces generated from seeds, a piano piece with two melodies in the right
// hand and a four-voice choir in several metres, on lines of different
// lengths, are written with the editor's clicks and edited the same way:
// bars inserted and deleted in every voice, empty columns inserted, a note
// erased or entered, at the first and last bar of a system and of a page,
// inside a bar, at the piece's last bar, on an empty voice and at a tie
// over a bar line. After each edit the exported file and the player sound
// every note it did not touch at its time, bars after a bar inserted or
// deleted a bar later or earlier, and no bar is split over two lines.
#include <gtest/gtest.h>

#include <vector>

#include "core/Settings.h"
#include "lorstaff/render/PrintJob.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "tests/edit/EditOracleTest.h"

namespace lor {
namespace {

using test::StaffKind;

// The systems that open a printed page after the first.
std::vector<int> PagesOpened() {
  lorstaff::SetPaperSizeGlobals();
  ComputePageBreaks();
  std::vector<int> systems;
  const int voices = Settings.Int(si::VoiceCount);
  for (std::size_t page = 1; page < PageTable.size(); ++page) systems.push_back(PageTable[page].firstRow / voices);
  return systems;
}

using EditsKeepTheMusicTest = EditOracleTest;

TEST_F(EditsKeepTheMusicTest, APianoPieceWithTwoMelodiesInTheRightHand) {
  for (const SeededMetre& m : {SeededMetre{3, 4, 11}, SeededMetre{4, 4, 12}, SeededMetre{6, 8, 13}})
    Check({"a piano piece", m.numerator, m.denominator, {StaffKind::Treble, StaffKind::Bass}, true, -1, m.seed},
          PagesOpened);
}

TEST_F(EditsKeepTheMusicTest, AFourVoiceChoir) {
  for (const SeededMetre& m : {SeededMetre{2, 4, 21}, SeededMetre{4, 4, 22}})
    Check({"a four-voice choir", m.numerator, m.denominator,
           {StaffKind::Treble, StaffKind::Treble, StaffKind::Treble, StaffKind::Bass}, false, 2, m.seed},
          PagesOpened);
}

}  // namespace
}  // namespace lor
