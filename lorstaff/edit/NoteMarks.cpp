// Lorstaff's eraser (DeleteAtCell): the cells around the click stay, also
// on numbered rows; and its dot tool (AddDot), which redraws whether the
// bar is checked or not.
#include "edit/NoteMarks.h"

#include "core/Settings.h"
#include "marks/BarDurationCheck.h"
#include "render/RedrawPage.h"

namespace lor {

int DeleteAtCell(int column, int slot, int row) {
  EraseAtCell(column, slot, row, false);
  return 1;
}

void AddDot(int column, int slot, int row) {
  CycleNoteDots(column, slot, row);
  if (Settings.Int(si::AutoGroupOff) != 1) CheckBarDuration(column, slot, row);
  RedrawPage(0);
}

}  // namespace lor
