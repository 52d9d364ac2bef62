// Stand-ins for the seams whose Lorstaff bodies come with the arc
// placement and the glyph atlas
// (lorstaff/SeamsNotLinkedYet.txt), so that the dispatcher and the
// placement routine can be tested before they are in. Delete each when its
// body lands.
#include "marks/ArcPlacement.h"
#include "render/GlyphAtlas.h"

namespace lor {

std::int16_t PlaceArcStart(int, int, int) { return 0; }
std::int16_t PlaceArcEnd(int, int, int) { return 0; }

void BuildGlyphAtlas() {}

}  // namespace lor
