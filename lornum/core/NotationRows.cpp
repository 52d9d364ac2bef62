/*
 * Answers questions about the rows on the page by translating display rows into grid rows.
 */
#include "lornum/core/NotationRows.h"

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

int IsFirstSystemNumberedRow(int displayRow) {
  const int row = GridRowOfDisplayRow(displayRow);
  const int voices = VoiceCountNow();
  // The zero test protects the division. With 4 voices, rows 0 to 3 give quotient 0, the first
  // system.
  if (voices == 0 || row / voices != 0) return kFalse;
  return NotationOfVoice(VoiceOfRow(row, voices)) == 1 ? kTrue : kFalse;
}

int DrawnRowCount() {
  const int first = Settings.Int(si::FirstShownRow);
  const int count = VisibleRowCount();
  const int last = Settings.Int(si::LastRow);
  int drawn = 0;
  while (drawn < count && GridRowOfDisplayRow(first + drawn) <= last) ++drawn;
  return drawn;
}

}  // namespace lor::lornum
