// Lornum's numbered notes: the length in ValueCode, the group in BeamRole.
#include "marks/NumberedNoteCells.h"

#include "core/Helpers.h"

namespace lor {

bool IsNumberedNoteCode(std::int16_t code) {
  return code == -1 || code == -2 || code == -3 || code == -5 || code == -6 || code == 20;
}

double NumberedNoteBeats(int column, int slot, int row) { return DurationCodeToBeats(column, slot, row); }

void SetNumberedGroupRole(ScoreCell& note, int role) { note.BeamRole = static_cast<std::uint8_t>(role); }

}  // namespace lor
