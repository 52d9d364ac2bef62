/*
 * Turns the slur's two end cells into editor coordinates, orders them earlier end first and shows
 * the arc editor when a hook for it is set.
 */
#include "marks/SlurShaping.h"

#include <cstdint>

#include "marks/ArcEditorModel.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

void ShapeSlurInEditor(int column, int slot, int row, int headColumn, int headSlot, int headRow, bool headFirst) {
  const double hx = FractionalColumnToX(static_cast<float>(headColumn), row) / 15.0;
  const double hy = SlotToY(headSlot, DisplayRowOfGridRow(headRow)) / 15.0;
  const double cx = ColumnToX(column, row) / 15.0;
  const double cy = SlotToY(slot, DisplayRowOfGridRow(row)) / 15.0;
  double x1 = hx, y1 = hy, x2 = cx, y2 = cy;
  if (!headFirst) {
    x1 = cx;
    y1 = cy;
    x2 = hx;
    y2 = hy;
  }
  std::int32_t firstX = RoundHalfEven(x1);
  float a1 = 0, a2 = 0, l1 = 0, l2 = 0;
  // Dividing by 2.0 keeps a half slot: slots 10 and 13 give 11.5. Of the coordinates only the
  // first x is rounded.
  进入时初始化各点((slot + headSlot) / 2.0, firstX, y1, x2, y2, a1, a2, l1, l2, 0);
  if (ShowArcEditorModal) ShowArcEditorModal();
}

}  // namespace lor
