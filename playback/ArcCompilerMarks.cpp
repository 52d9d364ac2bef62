#include "playback/ArcCompilerMarks.h"

#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "marks/ArcTag.h"
#include "playback/CompilerState.h"
#include "playback/TieTails.h"
#include "playback/TimingCompiler.h"
#include "playback/TupletCounts.h"

namespace lor {

void MarkArcHeads(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  CompilerWorkState& w = CompilerWork;
  if (HasArcTag(cell.CellText, kTieTail)) CarryTieOverClefChange(w, column, slot, row);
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
    w.CurrentTupletNumber = ArcTupletCount(column, row, cell);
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
