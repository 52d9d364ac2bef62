// Lorstaff's x of a column comes with its staff page. Until the page is
// built, the player's cursor step is tested against plain 180-twip columns
// from the score's left edge.
#include "render/Coordinates.h"

namespace lor {

double ColumnToX(std::int32_t column, std::int32_t) { return 180.0 * column; }

}  // namespace lor
