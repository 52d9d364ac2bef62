/*
 * Counts the notes of a tuplet from its head to its tail for the compilers, falling back on the
 * number stored in the head's cell when no tail is found.
 */
#include "playback/TupletCounts.h"

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "marks/TupletCount.h"
#include "playback/PlaybackEdition.h"

namespace lor {

namespace {

// The note codes the compilers time, as the page counts them in a tuplet.
bool IsTimedCode(std::int16_t code) {
  switch (code) {
    case -1: case kCodeStaffNote: case 20: case -5: case -2: case -3: case -6:
      return true;
    case 1: case 2: case 3:
      return ThisPlaybackEdition().BeatGroupCodesAreNotes;
    default:
      return false;
  }
}

// The tail may be a mark cell of its own or the text of a note.
bool EndsNumberedTuplet(const ScoreCell& cell) {
  return cell.SymbolCode == kCodeTupletEnd || cell.CellText == kNumberedTupletTail;
}

}  // namespace

// A tail column of 0 means that no tail was found.
int ArcTupletCount(int column, int row, const ScoreCell& head) {
  const TupletSpan tuplet = FindArcTuplet(column, head.CellText, row, IsTimedCode, head.VoiceMode);
  return tuplet.tail != 0 ? tuplet.count : head.TupletNumber;
}

int NumberedTupletCount(int column, int slot, int row) {
  // Takes the first column after the head with a tail in any music slot, so the tail need not
  // share the head's slot.
  for (int c = column + 1; c <= ColumnCount; ++c)
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (EndsNumberedTuplet(ScoreGrid.Get(c, s, row))) return TupletNoteCount(column, c, row, IsTimedCode);
  return ScoreGrid.Get(column, slot, row).TupletNumber;
}

}  // namespace lor
