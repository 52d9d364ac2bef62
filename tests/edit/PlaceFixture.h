// Clicks on the score picture as the mouse-up handler makes them.
#pragma once

#include <cstdint>
#include <string>

#include "core/PageGeometry.h"
#include "edit/Grouping.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "tests/edit/EditFixture.h"

namespace lor {

class PlaceTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    PlaceUi = PlaceUiHooks{};
    InstallGroupingHooks();
    RebuildVisibleRowMap();
  }
  void TearDown() override {
    PlaceUi = PlaceUiHooks{};
    EditTest::TearDown();
  }

  // Clicks the cell at (column, slot) of display row `displayRow`.
  static void Click(int column, int slot, int displayRow = 0, int stack = 0) {
    const int row = GridRowOfDisplayRow(displayRow);
    PlacementPoint = {static_cast<std::int32_t>(ColumnToX(column, row)),
                      static_cast<std::int32_t>(SlotToY(slot, displayRow))};
    PlaceSymbolAtPoint(stack);
  }
  // Clicks the head of display row `displayRow`, just before its first
  // note column, where the head's key signature ends: the part of the
  // head that the coordinates take for its column.
  static void ClickRowHead(int slot, int displayRow) {
    const int row = GridRowOfDisplayRow(displayRow);
    const double first = ColumnToX(FirstNoteColumn, row);
    const double width = ColumnToX(FirstNoteColumn + 1, row) - first;
    PlacementPoint = {static_cast<std::int32_t>(first - 0.75 * width),
                      static_cast<std::int32_t>(SlotToY(slot, displayRow))};
    PlaceSymbolAtPoint(0);
  }
  static const ScoreCell& At(int column, int slot, int row = 0) { return ScoreGrid.Get(column, slot, row); }

  // Presses the duration check's button (✓) and returns what it says in
  // the status bar's first panel; "" when it says nothing.
  static std::string PressDurationCheck() {
    std::string said;
    const auto before = MarksHooks.ShowStatusText;
    MarksHooks.ShowStatusText = [&said](int panel, const std::string& text) {
      if (panel == 1) said = text;
    };
    Key(24);
    MarksHooks.ShowStatusText = before;
    return said;
  }
};

}  // namespace lor
