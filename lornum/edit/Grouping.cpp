// Lornum's automatic beam groups of one voice mode of staff notes
// (AutoGroupNotes).
#include "edit/Grouping.h"

namespace lor {

void AutoGroupNotes(int voiceMode) {
  // Only the plain voice mode turns its stems down here.
  GroupStaffNotes(voiceMode, voiceMode == 0);
}

}  // namespace lor
