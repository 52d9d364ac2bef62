#include "marks/BarLines.h"

#include <algorithm>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/Occupancy.h"

namespace lor {

bool EndsBar(std::int16_t code) { return code == kCodeBarLine || (code >= 241 && code <= 252); }

void MarkScoreChanged() {
  Settings[si::ScoreModified] = 1;
  if (Settings[si::BlockMarked] == 1) {
    Settings[si::BlockMarked] = 0;
    ClearBlockMarks();
  }
}

}  // namespace lor
