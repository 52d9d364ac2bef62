// Where a fermata set over or under a staff note stands: clear of the tip
// of the stem that points its way, as an engraver sets it, wherever in the
// column the user put it. Both editions' cell drawers draw code 141 there.
#pragma once

namespace lor {

// The slots (negative up) a fermata in the column's slot moves so that it
// stands beyond the stem of the chord it is set over (a stem up) or under
// (a stem down); 0 where no stem points its way or it already stands clear.
int FermataSlotShift(int column, int slot, int row);

}  // namespace lor
