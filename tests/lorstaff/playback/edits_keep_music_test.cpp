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

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/GridGrowth.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "lorstaff/render/PrintJob.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/VisibleRows.h"
#include "tests/edit/EditOracle.h"
#include "tests/lorstaff/playback/ClickedPlayTest.h"

namespace lor {
namespace {

using test::StaffKind;

class EditsKeepTheMusicTest : public ClickedPlayTest {
 protected:
  static test::EditorHands Hands() {
    return {[](int key) { Key(key); },
            [](int column, int slot, int displayRow) {
              test::ScrollToShow(displayRow);
              Click(column, slot, displayRow);
            }};
  }

  // The score the piece is written on: its metre, its staves and their
  // clefs on every row of the systems it takes and one more.
  static void Prepare(const test::PieceShape& shape, int systems) {
    Settings[si::MeterNumerator] = static_cast<float>(shape.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(shape.denominator);
    SettingsSet[0].SetMeterNumerator = shape.numerator;
    SettingsSet[0].SetMeterDenominator = shape.denominator;
    const int voices = static_cast<int>(shape.staves.size());
    Settings[si::VoiceCount] = static_cast<float>(voices);
    GrowScoreToRow(static_cast<float>(std::max(Settings.Int(si::LastRow), (systems + 1) * voices - 1)));
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      SetHeadCell(row, shape.staves[static_cast<std::size_t>(row % voices)] == StaffKind::Bass ? 2 : 0, 0);
    RebuildVisibleRowMap();
  }

  // The systems that open a printed page after the first.
  static std::vector<int> PagesOpened() {
    lorstaff::SetPaperSizeGlobals();
    ComputePageBreaks();
    std::vector<int> systems;
    const int voices = Settings.Int(si::VoiceCount);
    for (std::size_t page = 1; page < PageTable.size(); ++page) systems.push_back(PageTable[page].firstRow / voices);
    return systems;
  }

  void Check(const test::PieceShape& shape) {
    SetUp();
    const test::GeneratedPiece piece(shape);
    Prepare(shape, piece.Systems());
    test::ExpectEachEditKeepsTheMusic(piece, Hands(), PagesOpened);
    TearDown();
  }
};

struct Metre {
  int numerator, denominator;
  std::uint32_t seed;
};

TEST_F(EditsKeepTheMusicTest, APianoPieceWithTwoMelodiesInTheRightHand) {
  for (const Metre& m : {Metre{3, 4, 11}, Metre{4, 4, 12}, Metre{6, 8, 13}})
    Check({"a piano piece", m.numerator, m.denominator, {StaffKind::Treble, StaffKind::Bass}, true, -1, m.seed});
}

TEST_F(EditsKeepTheMusicTest, AFourVoiceChoir) {
  for (const Metre& m : {Metre{2, 4, 21}, Metre{4, 4, 22}})
    Check({"a four-voice choir", m.numerator, m.denominator,
           {StaffKind::Treble, StaffKind::Treble, StaffKind::Treble, StaffKind::Bass}, false, 2, m.seed});
}

}  // namespace
}  // namespace lor
