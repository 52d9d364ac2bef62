// Lornum's placement routine (PlaceSymbolAtPoint): the shared routine with
// its zoomed grid, its picture and its numbered rows.
#include "edit/PlaceSymbolAtPoint.h"

#include <optional>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "edit/PlaceContext.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

namespace {

double GridTopOffset() { return 1020.0 * Zoom; }

double PictureHeight() {
  if (PlaceUi.PictureHeight) return PlaceUi.PictureHeight();
  return Pic0 ? Pic0->ScaleHeight() : 0;
}

bool NumberedRow(int row) { return IsStaffLine(row) == 0; }

constexpr PlaceEdition kPlaceEdition{GridTopOffset, PictureHeight, NumberedRow, false, false, true, false, true};

// The page draws the score's own rows: a click below its last row, where
// a small zoom leaves the screen blank, places nothing.
bool PastTheScoresEnd() {
  const std::optional<std::int32_t> displayRow = YToRow(Settings.Int(si::FirstShownRow), PlacementPoint.y);
  return displayRow && GridRowOfDisplayRow(*displayRow) > Settings.Int(si::LastRow);
}

}  // namespace

}  // namespace lor::lornum

namespace lor {

void PlaceSymbolAtPoint(int stackChords) {
  if (lornum::PastTheScoresEnd()) return;
  PlaceAtPoint(stackChords, lornum::kPlaceEdition);
}

}  // namespace lor
