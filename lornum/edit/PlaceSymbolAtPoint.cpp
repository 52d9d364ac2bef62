// Lornum's placement routine (PlaceSymbolAtPoint): the shared routine with
// its zoomed grid, its picture and its numbered rows.
#include "edit/PlaceSymbolAtPoint.h"

#include "core/Helpers.h"
#include "edit/PlaceContext.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Surface.h"

namespace lor::lornum {

namespace {

double GridTopOffset() { return 1020.0 * Zoom; }

double PictureHeight() {
  if (PlaceUi.PictureHeight) return PlaceUi.PictureHeight();
  return Pic0 ? Pic0->ScaleHeight() : 0;
}

bool NumberedRow(int row) { return IsStaffLine(row) == 0; }

constexpr PlaceEdition kEdition{GridTopOffset, PictureHeight, NumberedRow, false, false, true, false, true};

}  // namespace

}  // namespace lor::lornum

namespace lor {

void PlaceSymbolAtPoint(int stackChords) { PlaceAtPoint(stackChords, lornum::kEdition); }

}  // namespace lor
