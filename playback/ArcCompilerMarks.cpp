#include "playback/ArcCompilerMarks.h"

#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "marks/ArcTag.h"
#include "playback/CompilerState.h"
#include "playback/PlaybackEdition.h"
#include "playback/TimingCompiler.h"

namespace lor {

namespace {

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

bool ColumnIsTimed(int column, int row) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (IsTimedCode(ScoreGrid.Get(column, s, row).SymbolCode)) return true;
  return false;
}

// The note count of the tuplet whose head item the cell holds, read from
// the score itself: the timed columns from the head to its tail on the
// same row. A tuplet that goes on in another row keeps the count its
// drawing last stored in the head cell.
std::int32_t TupletCount(int column, int row, const ScoreCell& head) {
  ArcShape item;
  FindArcTag(head.CellText, kTupletHead, item);
  if (item.Pair == 0) return head.TupletNumber;
  std::int32_t count = 0;
  for (int c = column; c <= ColumnCount; ++c) {
    if (ColumnIsTimed(c, row)) ++count;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      ArcShape tail;
      if (FindArcTag(ScoreGrid.Get(c, s, row).CellText, kTupletTail, tail) && tail.Pair == item.Pair) return count;
    }
  }
  return head.TupletNumber;
}

}  // namespace

void MarkArcHeads(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  CompilerWorkState& w = CompilerWork;
  if (HasArcTag(cell.CellText, kSlurHead)) w.InSlur = 1;
  // A tie head that is also the tail of the tie before continues that tie;
  // any other opens a new one (ending a tie still open on the line at its
  // next note).
  if (HasArcTag(cell.CellText, kTieHead) && IsCompilerSlot(slot)) {
    const bool chainLink = HasArcTag(cell.CellText, kTieTail) && w.TieState[slot] == 2;
    if (!chainLink) OpenTie(slot);
  }
  if (HasArcTag(cell.CellText, kTupletHead)) {
    w.InTuplet = 1;
    w.CurrentTupletNumber = TupletCount(column, row, cell);
  }
}

void MarkArcTails(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::string text = ScoreGrid.Get(column, slot, row).CellText;
  CompilerWorkState& w = CompilerWork;
  // A note that ends one slur and starts the next stays inside a slur.
  if (HasArcTag(text, kSlurTail) && !HasArcTag(text, kSlurHead)) w.InSlur = 0;
  if (HasArcTag(text, kTieTail) && !HasArcTag(text, kTieHead) && IsCompilerSlot(slot)) CloseTie(slot);
  if (HasArcTag(text, kTupletTail)) w.InTuplet = 0;
}

}  // namespace lor
