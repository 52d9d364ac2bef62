// The vertical conversions between slots and twips (SlotToY,
// FractionalSlotToY, YToRow, YToSlot and their row-centre slots): the rows
// of the page are bands stacked from FirstRowTop down, each reaching half
// its height above and below its middle line.
#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// The height a grid row is laid out with. A row the score grew by after
// the row heights were last set (an import or a scroll adds rows) has none
// yet: it takes the height it will be given, its extra room over the
// spacing, rather than none, which would draw it over the row above.
double LaidOutRowHeight(std::int32_t row) {
  if (!RowTable::Valid(row)) return RowSpacing;
  const RowRecord& info = RowInfo[row];
  return info.RowHeight != 0 ? info.RowHeight : info.ExtraHeight + RowSpacing;
}

// The row height drawn at a display row: the distance from the note line
// of the row shown above, which leaves room for that row's lyrics and, for
// a row of tall ink, for its ink above that row's ink below (where the two
// rows' ink was measured where it stands over each other, for that), and
// at least the room the fermatas between the two rows need.
double DisplayRowHeight(std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const std::int32_t above = GridRowOfDisplayRow(displayRow - 1);
  const double height = std::max(LaidOutRowHeight(row) + RowRoomBelow(above), RowLeastHeight(row));
  if (RowInkAbove(row) <= 0) return height;
  if (const double step = RowInkStep(row, above); step > 0) return std::max(height, step);
  return std::max(height, RowInkBelow(above) + RowInkAbove(row));
}

// The first shown row is laid out as a base-spacing row on screen and
// while the first printed page is being drawn.
bool FirstRowFixed() { return PrintMode == 0 || PrintPageDrawn == 0; }

// Twips the first shown row stands lower than a base-spacing row, so that
// its ink clears the page's head.
std::int32_t FirstShownRowDrop(std::int32_t displayRow) {
  return RoundHalfEven(FirstRowDrop(GridRowOfDisplayRow(displayRow)));
}

std::int32_t HalfStep(std::int32_t displayRow, bool fixedFirst) {
  if (fixedFirst && displayRow == Settings.Int(si::FirstShownRow))
    return RowSpacingBase / 2 + FirstShownRowDrop(displayRow);
  return RoundHalfEven(DisplayRowHeight(displayRow) / 2);
}

// The gap a pressed page keeps before the display row, shown after the
// row `before`, where the row begins a system.
double GapBefore(std::int32_t displayRow, std::int32_t before) {
  const double gap = SystemGap();
  if (gap <= 0) return 0;
  const std::int32_t voices = VoicesPerSystem();
  return GridRowOfDisplayRow(displayRow) / voices != GridRowOfDisplayRow(before) / voices ? gap : 0;
}

// From the middle line of a display row to the next one's.
double StepToNext(std::int32_t displayRow, bool fixedFirst) {
  const double step =
      HalfStep(displayRow, fixedFirst) + DisplayRowHeight(displayRow + 1) / 2 + GapBefore(displayRow + 1, displayRow);
  return std::max(step, RowLeastStep(GridRowOfDisplayRow(displayRow + 1)));
}

// The top of the band of the row at that offset from the first shown row.
std::int32_t BandTop(std::int32_t rowOffset) {
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const bool fixedFirst = FirstRowFixed();
  std::int32_t y = ScoreTop + FirstRowTop;
  for (std::int32_t i = first; i < first + rowOffset; ++i) y = RoundHalfEven(StepToNext(i, fixedFirst) + y);
  return y;
}

std::int32_t SlotInBand(double slot, std::int32_t rowOffset) {
  const std::int32_t c = RowCentreSlotOffset(rowOffset);
  return RoundHalfEven(BandTop(rowOffset) + static_cast<double>(SlotHeight) * (slot - c));
}

}  // namespace

std::int32_t RowCentreSlotOffset(std::int32_t rowOffset) {
  if (PrintMode != 0 && PrintMode != 1) return 0;
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const double h = (rowOffset == 0 && FirstRowFixed()) ? RowSpacingBase + 2.0 * FirstShownRowDrop(first)
                                                       : DisplayRowHeight(first + rowOffset);
  const double sh = SlotHeight;
  // Without a slot spacing every slot lies on the middle line.
  if (sh <= 0) return 23;
  return RoundHalfEven((23 * sh - h / 2) / sh);
}

std::int32_t FractionalSlotToY(double slot, std::int32_t rowOffset) {
  const std::int32_t result = SlotInBand(slot, rowOffset);
  if (PrintMode == 1 && result > PrintPageHeight - 600) return PrintPageHeight - 600;
  return result;
}

std::int32_t SlotToY(double slot, std::int32_t displayRow) {
  const std::int32_t result = SlotInBand(slot, displayRow - Settings.Int(si::FirstShownRow));
  if (PrintMode == 1 && result > PrintPageHeight - 1400) return PrintPageHeight - 1400;
  return result;
}

std::int32_t RowCentreSlot(std::int32_t displayRow) {
  if (PrintMode != 0) return 0;
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const double sh = SlotHeight;
  if (sh <= 0) return 23;
  if (displayRow == first) return RoundHalfEven((23 * sh - (RowSpacingBase / 2 + FirstShownRowDrop(first))) / sh);
  if (displayRow > first) return RoundHalfEven((23 * sh - DisplayRowHeight(displayRow) / 2) / sh);
  return 0;
}

std::optional<std::int32_t> YToRow(std::int32_t start, double y) {
  double top = static_cast<double>(ScoreTop) + FirstRowTop;
  double next = top;
  const std::int32_t count = VisibleRowCount();
  for (std::int32_t i = start; i < start + count; ++i) {
    const double step = StepToNext(i, true);
    next += step;
    if (top <= y && y < next) return i;
    top += step;
  }
  return std::nullopt;
}

std::optional<std::int32_t> YToSlot(double start, double y) {
  if (SlotHeight <= 0) return std::nullopt;
  double d = y - FirstRowTop - ScoreTop;
  std::optional<std::int32_t> result;
  const bool fixedFirst = FirstRowFixed();
  const std::int32_t from = RoundHalfEven(start);
  const std::int32_t to = RoundHalfEven(start + VisibleRowCount() - 1);
  for (std::int32_t i = from; i <= to; ++i) {
    const double band = StepToNext(i, fixedFirst);
    if ((d >= 0 || (i == 0 && d > -600)) && d < band)
      result = RoundHalfEven(d / static_cast<double>(SlotHeight) + RowCentreSlot(i));
    d -= band;
  }
  if (!result) return std::nullopt;
  return std::clamp(*result, -3, 44);
}

}  // namespace lor
