// The fixture of the seeded edit tests: a score set up for the piece's
// shape as each program starts one, the editor's keys and clicks as the
// piece's hands, and every edit of the piece checked.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/GridGrowth.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "edit/EditorState.h"
#include "marks/KeyTables.h"
#include "render/VisibleRows.h"
#include "tests/edit/EditOracle.h"
#include "tests/playback/ClickedPlayTest.h"

namespace lor {

// A metre and the seed of the piece written in it.
struct SeededMetre {
  int numerator, denominator;
  std::uint32_t seed;
};

class EditOracleTest : public ClickedPlayTest {
 protected:
  void TearDown() override {
    ClickedPlayTest::TearDown();
    VoiceNotation.fill(1);
  }

  static test::EditorHands Hands() {
    return {[](int key) { Key(key); },
            [](int column, int slot, int displayRow) {
              test::ScrollToShow(displayRow);
              Click(column, slot, displayRow);
            }};
  }

  // The score the piece is written on: its metre, its voices numbered or
  // shown as staves, and their clefs on every row of the systems it takes
  // and one more.
  static void Prepare(const test::PieceShape& shape, int systems) {
    Settings[si::MeterNumerator] = static_cast<float>(shape.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(shape.denominator);
    SettingsSet[0].SetMeterNumerator = shape.numerator;
    SettingsSet[0].SetMeterDenominator = shape.denominator;
    const int voices = static_cast<int>(shape.staves.size());
    Settings[si::VoiceCount] = static_cast<float>(voices);
    GrowScoreToRow(static_cast<float>(std::max(Settings.Int(si::LastRow), (systems + 1) * voices - 1)));
    const auto kind = [&shape, voices](int row) { return shape.staves[static_cast<std::size_t>(row % voices)]; };
    for (int v = 0; v < voices; ++v)
      VoiceNotation[static_cast<std::size_t>(v)] = kind(v) == test::StaffKind::Numbered ? 1 : 2;
    MarkStaffHeadCells(0);
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      if (kind(row) != test::StaffKind::Numbered) SetHeadCell(row, kind(row) == test::StaffKind::Bass ? 2 : 0, 0);
    // As the program starts when its first voice is numbered: no staff
    // note kind chosen yet.
    if (kind(0) == test::StaffKind::Numbered) CurrentNoteKind = 0;
    RebuildVisibleRowMap();
  }

  // A fresh score, the piece of the shape written on it, and each of its
  // edits made and checked; `pagesOpened` as ExpectEachEditKeepsTheMusic.
  void Check(const test::PieceShape& shape, const std::function<std::vector<int>()>& pagesOpened) {
    SetUp();
    const test::GeneratedPiece piece(shape);
    Prepare(shape, piece.Systems());
    test::ExpectEachEditKeepsTheMusic(piece, Hands(), pagesOpened);
    TearDown();
  }
};

}  // namespace lor
