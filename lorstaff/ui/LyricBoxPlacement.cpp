// Lorstaff's lyric boxes (PlaceLineWidgets): where the page sets the row's
// first verse (clear below its lowest stem or head, so a box hides no
// stem), the first character a digit's width left of the first note
// column, in the text face at nine points times the font scale, as the
// page sets lyrics.
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "lorstaff/render/RowTexts.h"
#include "mainwin/MainWindowLayout.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr double kLyricPoints = 9;
constexpr double kTwipsPerPoint = 20, kTwipsPerPixel = 15;

}  // namespace

LyricBoxPlace LyricBoxPlaceOfRow(int displayRow) {
  const double pixels = kLyricPoints * FontScale * kTwipsPerPoint / kTwipsPerPixel;
  QFont face(QString::fromStdString(TextFontFace));
  face.setPixelSize(std::max(1, static_cast<int>(pixels + 0.5)));
  const double digit = QFontMetricsF(face).horizontalAdvance(QLatin1Char('1')) * kTwipsPerPixel;
  const double column = ColumnToX(FirstNoteColumn + 1, displayRow) - ColumnToX(FirstNoteColumn, displayRow);
  const double top = lorstaff::FirstVerseTop(GridRowOfDisplayRow(displayRow), displayRow);
  return {ColumnToX(FirstNoteColumn, displayRow) - digit, top, column, pixels};
}

}  // namespace lor
