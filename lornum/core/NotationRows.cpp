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

}  // namespace lor::lornum
