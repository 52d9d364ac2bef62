/*
 * Switches the export compiler's shared slur, tie and tuplet state by the arc tags in a cell's
 * text. Heads act before a note is timed and tails after, so the notes at both ends of a slur or
 * tuplet are timed with its flag on.
 */
#include "midi/ExportArcMarks.h"

#include <string>

#include "core/ScoreGrid.h"
#include "marks/ArcTag.h"
#include "midi/ExportCompilerState.h"
#include "midi/ExportTiming.h"
#include "playback/SlotArray.h"
#include "playback/TieTails.h"
#include "playback/TupletCounts.h"

namespace lor {

void MarkArcHeadsForExport(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  ExportCompilerState& w = ExportCompiler;
  if (HasArcTag(cell.CellText, kTieTail)) CarryTieOverClefChange(w, column, slot, row);
  if (HasArcTag(cell.CellText, kSlurHead)) w.SlurOn = 1;
  if (HasArcTag(cell.CellText, kTieHead) && IsCompilerSlot(slot)) {
    // A cell with both tags continues only a tie already running (state 2); in state 0 or 1 its
    // head opens a new one.
    const bool chainLink = HasArcTag(cell.CellText, kTieTail) && w.TieState[slot] == 2;
    if (!chainLink) OpenTieForExport(slot);
  }
  if (HasArcTag(cell.CellText, kTupletHead)) {
    w.TupletOn = 1;
    w.TupletCount = ArcTupletCount(column, row, cell);
  }
}

void MarkArcTailsForExport(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::string text = ScoreGrid.Get(column, slot, row).CellText;
  ExportCompilerState& w = ExportCompiler;
  if (HasArcTag(text, kSlurTail)) w.SlurOn = 0;
  // With a head in the same cell the chain goes on, so the write-back waits for a tail without
  // one.
  if (HasArcTag(text, kTieTail) && !HasArcTag(text, kTieHead) && IsCompilerSlot(slot)) WriteBackTieForExport(slot);
  if (HasArcTag(text, kTupletTail)) w.TupletOn = 0;
}

}  // namespace lor
