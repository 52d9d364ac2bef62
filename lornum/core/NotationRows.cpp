#include "lornum/core/NotationRows.h"

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

int IsFirstSystemNumberedRow(int displayRow) {
  const int row = GridRowOfDisplayRow(displayRow);
  const int voices = VoiceCountNow();
  if (voices == 0 || row / voices != 0) return kFalse;
  return NotationOfVoice(VoiceOfRow(row, voices)) == 1 ? kTrue : kFalse;
}

std::optional<int> StaffHeaderClefCode(int row) {
  std::optional<int> found;
  for (int c = FirstColumn; c < FirstNoteColumn; ++c) {
    for (int s = 17; s <= 30; ++s) {
      const int code = ScoreGrid.Get(c, s, row).SymbolCode;
      if (code == 14 || code == 15 || code == 123 || code == 8 || code == 9) found = code;
    }
  }
  return found;
}

}  // namespace lor::lornum
