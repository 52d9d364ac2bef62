/*
 * Carries the arc items of one cell into the timing compiler's shared work state. Heads raise the
 * slur or tuplet flag or open a tie, and tails lower them again. A tie's tail also copies the sums
 * in its slot's tie record back to the head cell, so those sums must be complete before
 * MarkArcTails runs.
 */
#include "marks/ArcCompilerMarks.h"

#include <algorithm>
#include <string>

#include "core/ScoreGrid.h"
#include "marks/ArcTag.h"
#include "playback/CompilerState.h"
#include "playback/TimingCompiler.h"

namespace lor {

void MarkArcHeads(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  CompilerWorkState& w = CompilerWork;
  if (HasArcTag(cell.CellText, kSlurHead)) w.InSlur = 1;
  // A tie still open on the line without its tail ends at its next note.
  if (HasArcTag(cell.CellText, kTieHead)) OpenTie(slot);
  if (HasArcTag(cell.CellText, kTupletHead)) {
    w.InTuplet = 1;
    w.CurrentTupletNumber = cell.TupletNumber;
  }
}

void MarkArcTails(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::string text = ScoreGrid.Get(column, slot, row).CellText;
  CompilerWorkState& w = CompilerWork;
  if (HasArcTag(text, kSlurTail)) w.InSlur = 0;
  if (HasArcTag(text, kTieTail) && IsCompilerSlot(slot)) {
    w.TieState[slot] = 0;
    const TieRecordEntry& t = w.TieRecord(slot);
    // A head column or slot of 0 counts as no recorded head, and no cell is written.
    if (t.HeadColumn != 0 && t.HeadSlot != 0 && ScoreGrid.InRange(t.HeadColumn, t.HeadSlot, t.HeadRow)) {
      ScoreCell& head = ScoreGrid.At(t.HeadColumn, t.HeadSlot, t.HeadRow);
      head.PlayLength = static_cast<float>(t.SumPlayLength);
      // Clamped before narrowing, so a sum of 40000 is stored as 32767 instead of wrapping.
      head.SoundLength = static_cast<std::int16_t>(std::clamp(t.SumSoundLength, -32768, 32767));
      head.Velocity = static_cast<std::uint8_t>(std::clamp(t.MaxVelocity, 0, 255));
    }
  }
  if (HasArcTag(text, kTupletTail)) w.InTuplet = 0;
}

}  // namespace lor
