// Lornum's lyric boxes (PlaceLineWidgets): on the score picture, 30 twips
// below the lyric line (below the staff's ink on a staff row, where its
// verses start), in the face and size the page sets the lyrics in;
// a character starts where the page sets it, the width of a "7" left of
// its column.
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "lornum/render/LyricRoom.h"
#include "lornum/render/RowMarks.h"
#include "mainwin/MainWindowLayout.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr double kTwipsPerPoint = 20, kTwipsPerPixel = 15;

}  // namespace

LyricBoxPlace LyricBoxPlaceOfRow(int displayRow) {
  const double pixels = lornum::LyricFontSize() * kTwipsPerPoint / kTwipsPerPixel;
  QFont face(QString::fromStdString(FontSlots[2].face));
  face.setPixelSize(std::max(1, static_cast<int>(pixels + 0.5)));
  const double seven = QFontMetricsF(face).horizontalAdvance(QLatin1Char('7')) * kTwipsPerPixel;
  const double column = ColumnToX(FirstNoteColumn + 1, displayRow) - ColumnToX(FirstNoteColumn, displayRow);
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const double line = IsStaffLine(row) != 0 ? SlotToY(23, displayRow) + lornum::FirstVerseDepth(row)
                                            : static_cast<double>(SlotToY(LyricSlot, displayRow));
  const double top = line + 30;
  return {ColumnToX(FirstNoteColumn, displayRow) - seven, top, column, pixels};
}

}  // namespace lor
