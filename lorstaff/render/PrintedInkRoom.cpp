#include "lorstaff/render/PrintedInkRoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "lorstaff/render/Coordinates.h"
#include "lorstaff/render/OutputDevice.h"
#include "lorstaff/render/RowInk.h"
#include "render/Coordinates.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"
#include "render/staff/WedgePlace.h"

namespace lor::lorstaff {

namespace {

// The rows' ink is compared in strips of this many twips across the page.
constexpr double kStrip = 60;
// Slots kept clear between the ink of two rows: a note's ink is measured
// a slot beyond its head or stem already.
constexpr double kInkClearSlots = 0.5;

// How far the row's ink reaches up and down from its note line in each
// strip across the page: its staff's outer lines, and each box over the
// strips it spans.
struct Reach {
  std::vector<double> up, down;
};

void MeasureReach(std::int32_t row, std::int32_t displayRow, Reach& reach) {
  const MeasuredAsFirstShown measured(displayRow);
  const double noteLine = SlotToY(kSlotStaffMiddleLine, displayRow);
  const bool staff = IsStaffLine(row) != 0;
  std::fill(reach.up.begin(), reach.up.end(), staff ? noteLine - SlotToY(kSlotStaffTopLine, displayRow) : 0);
  std::fill(reach.down.begin(), reach.down.end(), staff ? SlotToY(kSlotStaffBottomLine, displayRow) - noteLine : 0);
  thread_local std::vector<InkBox> boxes;
  RowInkBoxes(row, displayRow, boxes);
  const std::size_t strips = reach.up.size();
  for (const InkBox& box : boxes) {
    const double up = noteLine - box.top, down = box.bottom - noteLine;
    if ((up <= 0 && down <= 0) || box.right < box.left) continue;
    const auto first = static_cast<std::size_t>(std::max(0.0, std::floor(box.left / kStrip)));
    const auto last = std::min(strips - 1, static_cast<std::size_t>(std::max(0.0, std::floor(box.right / kStrip))));
    for (std::size_t k = first; k <= last; ++k) {
      reach.up[k] = std::max(reach.up[k], up);
      reach.down[k] = std::max(reach.down[k], down);
    }
  }
}

}  // namespace

void KeepPrintedInkApart(std::int32_t firstDisplayRow, std::int32_t count) {
  // The ink is measured on the score's canvas; without one nothing is drawn.
  if (MainCanvas == nullptr) return;
  // Every column's x takes its row's head width, and every row looks for
  // wedges running through it on the rows before: each row read once.
  const RowHeadWidthMemo headWidths;
  const WedgeCellsMemo wedgeCells;
  const std::size_t strips =
      static_cast<std::size_t>(std::max(1.0, std::ceil(ColumnToX(ColumnCount + 1, 0) / kStrip) + 1));
  Reach before{std::vector<double>(strips), std::vector<double>(strips)};
  Reach reach = before;
  bool measured = false;
  for (std::int32_t d = std::max(0, firstDisplayRow - 1); d < firstDisplayRow + count; ++d) {
    const std::int32_t row = GridRowOfDisplayRow(d);
    if (row < 0) {
      measured = false;
      continue;
    }
    MeasureReach(row, d, reach);
    if (measured) {
      double need = 0;
      for (std::size_t k = 0; k < strips; ++k) need = std::max(need, before.down[k] + reach.up[k]);
      SetRowLeastStep(row, need + kInkClearSlots * SlotHeight);
    }
    std::swap(before, reach);
    measured = true;
  }
}

}  // namespace lor::lorstaff
