// Lorstaff's automatic beam groups of one voice mode (AutoGroupNotes): a
// group lying mostly above the middle line turns its stems down, in every
// voice mode but the grace notes.
#include "edit/Grouping.h"

namespace lor {

namespace {

constexpr int kGraceVoiceMode = 3;

}  // namespace

void AutoGroupNotes(int voiceMode) { GroupStaffNotes(voiceMode, voiceMode != kGraceVoiceMode); }

}  // namespace lor
