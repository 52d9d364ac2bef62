// Lorstaff's paper box of the layout centre: Lorstaff knows two papers,
// A4 and 16K, and takes a paper name as the paper option of that name.
#include "dialogs/layout/LayoutSlots.h"

namespace lor {

void SetPaperName(const std::string& name) {
  // Typing passes through names that are no paper ("1" on the way to
  // "16K"); they leave the paper as it is.
  if (name == "A4") SetPaperKind(0);
  if (name == "16K") SetPaperKind(1);
}

}  // namespace lor
