#include "marks/ArcCompilerMarks.h"

#include <algorithm>
#include <string>

#include "core/ScoreGrid.h"
#include "marks/ArcTag.h"
#include "midi/ExportCompilerState.h"
#include "midi/ExportTiming.h"
#include "playback/CompilerState.h"

namespace lor {

namespace {

bool HasTag(const std::string& text, const char* tag) {
  ArcShape unused;
  return FindArcTag(text, tag, unused);
}

bool CompilerSlot(int slot) { return slot >= kCompilerSlotLo && slot <= kCompilerSlotHi; }

}  // namespace

void MarkArcHeads(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  CompilerWorkState& w = CompilerWork;
  if (HasTag(cell.CellText, kSlurHead)) w.InSlur = 1;
  if (HasTag(cell.CellText, kTieHead) && CompilerSlot(slot)) w.TieState[slot] = 1;
  if (HasTag(cell.CellText, kTupletHead)) {
    w.InTuplet = 1;
    w.CurrentTupletNumber = cell.TupletNumber;
  }
}

void MarkArcTails(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::string text = ScoreGrid.Get(column, slot, row).CellText;
  CompilerWorkState& w = CompilerWork;
  if (HasTag(text, kSlurTail)) w.InSlur = 0;
  if (HasTag(text, kTieTail) && CompilerSlot(slot)) {
    w.TieState[slot] = 0;
    const TieRecordEntry& t = w.TieRecord(slot);
    if (t.HeadColumn != 0 && t.HeadSlot != 0 && ScoreGrid.InRange(t.HeadColumn, t.HeadSlot, t.HeadRow)) {
      ScoreCell& head = ScoreGrid.At(t.HeadColumn, t.HeadSlot, t.HeadRow);
      head.PlayLength = static_cast<float>(t.SumPlayLength);
      head.SoundLength = static_cast<std::int16_t>(std::clamp(t.SumSoundLength, -32768, 32767));
      head.Velocity = static_cast<std::uint8_t>(std::clamp(t.MaxVelocity, 0, 255));
    }
  }
  if (HasTag(text, kTupletTail)) w.InTuplet = 0;
}

void MarkArcHeadsForExport(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  ExportCompilerState& w = ExportCompiler;
  if (HasTag(cell.CellText, kSlurHead)) w.SlurOn = 1;
  if (HasTag(cell.CellText, kTieHead) && CompilerSlot(slot)) {
    const bool chainLink = HasTag(cell.CellText, kTieTail) && w.TieState[slot] == 2;
    if (!chainLink) OpenTieForExport(slot);
  }
  if (HasTag(cell.CellText, kTupletHead)) {
    w.TupletOn = 1;
    w.TupletCount = cell.TupletNumber;
  }
}

void MarkArcTailsForExport(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  const std::string text = ScoreGrid.Get(column, slot, row).CellText;
  ExportCompilerState& w = ExportCompiler;
  if (HasTag(text, kSlurTail)) w.SlurOn = 0;
  if (HasTag(text, kTieTail) && !HasTag(text, kTieHead) && CompilerSlot(slot)) WriteBackTieForExport(slot);
  if (HasTag(text, kTupletTail)) w.TupletOn = 0;
}

}  // namespace lor
