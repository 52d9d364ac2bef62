// Lorstaff's eraser (DeleteAtCell): the cells around the click stay, also
// on numbered rows.
#include "edit/NoteMarks.h"

namespace lor {

int DeleteAtCell(int column, int slot, int row) {
  EraseAtCell(column, slot, row, false);
  return 1;
}

}  // namespace lor
