// Lorstaff's pitch of a staff slot (`SlotToPitch`) and slot of a pitch
// (`PitchToSlot`) under a row's clef and key.
#include "marks/KeyTables.h"

#include "marks/StaffPitchTables.h"

namespace lor {

std::int32_t SlotToPitch(int clef, int keySharps, double slot, int offset) {
  return StaffSlotToPitch(clef, keySharps, slot, offset);
}

std::int32_t PitchToSlot(int clef, int keySharps, int pitch, int& flat) {
  return StaffPitchToSlot(clef, keySharps, pitch, flat);
}

}  // namespace lor
