// Lorstaff's placement routine (PlaceSymbolAtPoint): the shared routine on
// an unzoomed grid, with staff marks on every row, the line tools of the
// drawing toolbar, note heads kept from marks and refused pastes
// explained.
#include "edit/PlaceSymbolAtPoint.h"

#include "core/PageGeometry.h"
#include "edit/PlaceContext.h"

namespace lor::lorstaff {

namespace {

double GridTopOffset() { return WorkPointerRowOffset; }

double PictureHeight() { return PlaceUi.PictureHeight ? PlaceUi.PictureHeight() : 0; }

bool NumberedMarks(int) { return false; }

constexpr PlaceEdition kPlaceEdition{GridTopOffset, PictureHeight, NumberedMarks, true, true, true, true, false};

}  // namespace

}  // namespace lor::lorstaff

namespace lor {

void PlaceSymbolAtPoint(int stackChords) { PlaceAtPoint(stackChords, lorstaff::kPlaceEdition); }

}  // namespace lor
