#include "playback/TieTails.h"

#include <cstdint>
#include <unordered_set>

#include "core/ScoreGrid.h"
#include "core/StoredSlots.h"
#include "marks/ArcTag.h"

namespace lor {

namespace {

std::unordered_set<std::int32_t> tailPairs;

}  // namespace

void ReadTieTails() {
  tailPairs.clear();
  const ColumnSpan columns(ScoreGrid.ColLo(), ScoreGrid.ColHi());
  for (int row = ScoreGrid.RowLo(); row <= ScoreGrid.RowHi(); ++row) {
    // Only the lines ever written are read, and of them the cells written.
    ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic, [&](int, const CellGrid::LineCells& cells, std::uint64_t written) {
      columns.ForEachWritten(written, [&](int column) {
        const std::string& text = cells[column - ScoreGrid.ColLo()].CellText;
        ArcShape tail;
        if (!text.empty() && FindArcTag(text, kTieTail, tail) && tail.Pair != 0) tailPairs.insert(tail.Pair);
      });
    });
  }
}

bool TieHeadHasItsTail(const std::string& text) {
  ArcShape head;
  if (!FindArcTag(text, kTieHead, head) || head.Pair == 0) return true;
  return tailPairs.contains(head.Pair);
}

bool TailLessTieEndsAt(int headColumn, int headSlot, int headRow, int column, int row, MelodyLineSet lines) {
  if (column == headColumn && row == headRow) return false;
  if (ScoreGrid.Get(column, headSlot, row).SymbolCode == kCodeStaffNote) return false;
  const ScoreCell& head = ScoreGrid.Get(headColumn, headSlot, headRow);
  return (OwnLinesOf(head) & lines) != 0 && !TieHeadHasItsTail(head.CellText);
}

bool NumberedTieMeetsAnotherDegree(const ScoreCell& head, const ScoreCell& note) {
  return head.SymbolCode == kCodeNumberedNote && note.SymbolCode == kCodeNumberedNote &&
         head.DegreeBit != note.DegreeBit;
}

}  // namespace lor
