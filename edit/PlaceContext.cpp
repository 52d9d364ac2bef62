/*
 * Reads editing modes from Settings; one nonzero two-click mode is enough for AnyTwoClickMode.
 */
#include "edit/PlaceContext.h"

#include "core/Settings.h"

namespace lor {

bool AnyTwoClickMode() {
  for (int mode : {si::SlurMode, si::VoltaMode, si::HairpinMode, si::TupletMode, si::TieMode})
    if (Settings.Int(mode) != 0) return true;
  return false;
}

int EditScope(int index) { return Settings.Int(index); }

}  // namespace lor
