/*
 * Keeps one copy of the player's progress through repeats and jumps, so that playing can be put
 * back to an earlier point. SaveJumpState overwrites the copy; RestoreJumpState writes it back and
 * leaves it in place, so one save can serve several restores. The copy spans the jump table's
 * Taken marks, the repeat ends, the ending returns, the bar settings and the armed flags held in
 * the score grid itself.
 */
#include "playback/JumpState.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/BarSetValues.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "playback/JumpTable.h"

namespace lor {

namespace {

constexpr int kVoices = 17;

// A repeat-the-previous-bar sign and whether it is armed.
struct RepeatBarSign {
  int Column, Row;
  std::uint8_t Armed;
};

std::vector<std::int16_t> Taken;
std::vector<std::int16_t> RepeatEndsTaken;
std::vector<std::int16_t> EndingReturns;
std::vector<RepeatBarSign> RepeatBarSigns;
// The settings the player applied at the bars it passed.
std::optional<BarSetValues> PlaySettings;

}  // namespace

void SaveJumpState() {
  Taken.clear();
  for (int kind = 0; kind < RepeatTableArray::kN1; ++kind)
    for (int ordinal = 0; ordinal < RepeatTableArray::kN2; ++ordinal)
      for (int voice = 0; voice < kVoices; ++voice) Taken.push_back(RepeatTable(kind, ordinal, 1, voice).Taken);
  RepeatEndsTaken = EveryRepeatEndTaken();
  EndingReturns = EveryEndingRunReturns();
  PlaySettings.emplace();

  RepeatBarSigns.clear();
  const int lastRow = std::min(Settings.Int(si::LastRow), ScoreGrid.RowHi());
  const int lastColumn = std::min(ColumnCount - 1, ScoreGrid.ColHi());
  for (int row = 0; row <= lastRow; ++row) {
    if (!ScoreGrid.LineStored(kSlotOccupancy, row)) continue;
    for (int column = FirstColumn; column <= lastColumn; ++column) {
      if (ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0) continue;
      const ScoreCell& c = ScoreGrid.Get(column, kSlotRepeatSign, row);
      // The sign's armed flag lives in its cell's TupletNumber.
      if (c.SymbolCode == kCodeRepeatPreviousBar) RepeatBarSigns.push_back(RepeatBarSign{column, row, c.TupletNumber});
    }
  }
}

void RestoreJumpState() {
  std::size_t i = 0;
  // Must loop in the same order as the save, since Taken holds values without their indices;
  // before any save it is empty and the table stays untouched.
  for (int kind = 0; kind < RepeatTableArray::kN1; ++kind)
    for (int ordinal = 0; ordinal < RepeatTableArray::kN2; ++ordinal)
      for (int voice = 0; voice < kVoices; ++voice)
        if (i < Taken.size()) RepeatTable(kind, ordinal, 1, voice).Taken = Taken[i++];
  RestoreRepeatEndTaken(RepeatEndsTaken);
  RestoreEndingRunReturns(EndingReturns);
  if (PlaySettings) PlaySettings->Restore();

  for (const RepeatBarSign& m : RepeatBarSigns) {
    if (!ScoreGrid.InRange(m.Column, kSlotRepeatSign, m.Row)) continue;
    ScoreCell& c = ScoreGrid.At(m.Column, kSlotRepeatSign, m.Row);
    // A cell that no longer holds the sign keeps its own TupletNumber.
    if (c.SymbolCode == kCodeRepeatPreviousBar) c.TupletNumber = m.Armed;
  }
}

}  // namespace lor
