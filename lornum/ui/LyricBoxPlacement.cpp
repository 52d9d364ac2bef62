// Lornum's lyric boxes (PlaceLineWidgets): on the score picture, 30 twips
// below the lyric line, each character centred on its note column in a
// face one column high.
#include "core/PageGeometry.h"
#include "mainwin/MainWindowLayout.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"

namespace lor {

LyricBoxPlace LyricBoxPlaceOfRow(int displayRow) {
  const double column = ColumnToX(FirstNoteColumn + 1, displayRow) - ColumnToX(FirstNoteColumn, displayRow);
  const double top = SlotToY(LyricSlot, displayRow) + 30;
  return {ColumnToX(FirstNoteColumn, displayRow) - column / 2, top, column, column / 15};
}

}  // namespace lor
