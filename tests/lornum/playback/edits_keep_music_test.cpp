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
#include <cstdint>
#include <vector>

#include "core/GridGrowth.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "edit/EditorState.h"
#include "marks/KeyTables.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "tests/edit/EditOracle.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"

namespace lor {
namespace {

using test::StaffKind;

class EditsKeepTheMusicTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    Settings[si::AutoLineTypeCheck] = 0;
    Settings[si::TieProcessPasses] = 0;
    test::PlayAsTheWindowSetsItUp();
  }
  void TearDown() override {
    PlaceTest::TearDown();
    VoiceNotation.fill(1);
  }

  static test::EditorHands Hands() {
    return {[](int key) { Key(key); },
            [](int column, int slot, int displayRow) {
              test::ScrollToShow(displayRow);
              Click(column, slot, displayRow);
            }};
  }

  // A numbered first voice and staves below it, on every row of the
  // systems the song takes and one more, as Lornum starts a song.
  static void Prepare(const test::PieceShape& shape, int systems) {
    Settings[si::MeterNumerator] = static_cast<float>(shape.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(shape.denominator);
    SettingsSet[0].SetMeterNumerator = shape.numerator;
    SettingsSet[0].SetMeterDenominator = shape.denominator;
    const int voices = static_cast<int>(shape.staves.size());
    Settings[si::VoiceCount] = static_cast<float>(voices);
    GrowScoreToRow(static_cast<float>(std::max(Settings.Int(si::LastRow), (systems + 1) * voices - 1)));
    VoiceNotation.fill(1);
    for (int v = 0; v < voices; ++v)
      if (shape.staves[static_cast<std::size_t>(v)] != StaffKind::Numbered) VoiceNotation[static_cast<std::size_t>(v)] = 2;
    MarkStaffHeadCells(0);
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      if (shape.staves[static_cast<std::size_t>(row % voices)] != StaffKind::Numbered)
        SetHeadCell(row, shape.staves[static_cast<std::size_t>(row % voices)] == StaffKind::Bass ? 2 : 0, 0);
    InstallGroupingHooks();
    CurrentNoteKind = 0;
    RebuildVisibleRowMap();
  }

  // The systems that open a page of the score picture after the first, as
  // the page keys turn them.
  static std::vector<int> PagesOpened() {
    const int voices = Settings.Int(si::VoiceCount);
    const int systemsAPage = std::max(1, VisibleRowCount() / voices);
    std::vector<int> systems;
    for (int s = systemsAPage; s * voices <= Settings.Int(si::LastRow); s += systemsAPage) systems.push_back(s);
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

TEST_F(EditsKeepTheMusicTest, ASongWithAStaffVoice) {
  for (const Metre& m : {Metre{3, 4, 31}, Metre{4, 4, 32}, Metre{2, 4, 33}})
    Check({"a song with a staff voice", m.numerator, m.denominator, {StaffKind::Numbered, StaffKind::Bass}, false, 1,
           m.seed});
}

}  // namespace
}  // namespace lor
