/*
 * Maps a position on a voice's continuous line to a grid column and row, and searches and shifts
 * columns along that line. The queries and Shift all go through Column and Row, so line ends need
 * no handling of their own. Positions depend on the current page width, voice count and LastRow,
 * which are read afresh on each call.
 */
#include "marks/VoiceLine.h"

#include <algorithm>

#include "core/CellOps.h"
#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/Settings.h"
#include "marks/CellContent.h"
#include "marks/CellEdit.h"

namespace lor {

namespace {

// At least 1, since positions are divided by it.
int Width() { return std::max(1, ColumnCount - FirstNoteColumn); }

bool CountsAsContent(int slot) { return slot != kSlotOccupancy && slot != kSlotBlockMark; }

}  // namespace

int VoiceLine::Column(int pos) const { return FirstNoteColumn + pos % Width(); }

// Division truncates towards zero, so with a width above 1 position -1 stays in system 0, one
// column before the first note column.
int VoiceLine::Row(int pos) const { return pos / Width() * VoicesPerSystem() + voice_; }

int VoiceLine::Capacity() const {
  const int lastRow = Settings.Int(si::LastRow);
  // Without this test the truncating division below would give a voice that has no row yet the
  // capacity of one line.
  if (lastRow < voice_) return 0;
  return ((lastRow - voice_) / VoicesPerSystem() + 1) * Width();
}

bool VoiceLine::Empty(int pos) const {
  const int c = Column(pos), r = Row(pos);
  for (int s = ScoreGrid.SlotLo(); s <= ScoreGrid.SlotHi(); ++s) {
    if (!CountsAsContent(s) || !ScoreGrid.LineStored(s, r)) continue;
    if (!CellContentEmpty(ScoreGrid.Get(c, s, r))) return false;
  }
  return true;
}

bool VoiceLine::HasBarCell(int pos) const {
  return ScoreGrid.Get(Column(pos), kSlotBarLine, Row(pos)).SymbolCode != 0;
}

int VoiceLine::LastUsed() const {
  for (int pos = Capacity() - 1; pos >= 0; --pos)
    if (!Empty(pos)) return pos;
  return -1;
}

int VoiceLine::BarAtOrAfter(int pos) const {
  const int capacity = Capacity();
  for (int p = std::max(pos, 0); p < capacity; ++p)
    if (HasBarCell(p)) return p;
  return capacity;
}

int VoiceLine::EmptyBefore(int pos) const {
  int count = 0;
  for (int p = pos - 1; p >= 0 && Empty(p); --p) ++count;
  return count;
}

void VoiceLine::MoveColumn(int from, int to) const {
  const int c1 = Column(from), r1 = Row(from), c2 = Column(to), r2 = Row(to);
  for (int s = ScoreGrid.SlotLo(); s <= ScoreGrid.SlotHi(); ++s) {
    const bool fromEmpty = !ScoreGrid.LineStored(s, r1) || CellContentEmpty(ScoreGrid.Get(c1, s, r1));
    const bool toEmpty = !ScoreGrid.LineStored(s, r2) || CellContentEmpty(ScoreGrid.Get(c2, s, r2));
    // An empty source still goes on when the target holds something, so that the target is
    // emptied.
    if (fromEmpty && toEmpty) continue;
    const ScoreCell moved = ScoreGrid.Get(c1, s, r1);
    CopyCellContent(moved, EditCell(c2, s, r2));
    if (!fromEmpty) {
      // Called only for its undo record, which must be made before the cell is cleared.
      EditCell(c1, s, r1);
      ClearCell(c1, s, r1);
    }
  }
}

void VoiceLine::Shift(int from, int to, int delta) const {
  if (delta == 0 || to < from) return;
  // Starts at the end that moves into free space: shifting 3..5 by 2 moves 5 to 7 before 3 lands
  // on 5.
  if (delta > 0) {
    for (int p = to; p >= from; --p) MoveColumn(p, p + delta);
  } else {
    for (int p = from; p <= to; ++p) MoveColumn(p, p + delta);
  }
}

bool EnsureLineCapacity(int pos) {
  // Voices can differ in room: with lastRow 15 and 3 voices, voice 0 has 6 lines and voice 1 has
  // 5. Growth made before a failure is kept.
  for (int v = 0; v < VoicesPerSystem(); ++v) {
    while (VoiceLine(v).Capacity() <= pos) {
      const int lastRow = Settings.Int(si::LastRow) + CellGrid::kGrowthRows;
      if (lastRow > kMaxLastRow) return false;
      Settings[si::LastRow] = static_cast<float>(lastRow);
      ScoreGrid.ResizeRows(lastRow + 1 + CellGrid::kGrowthRows);
      if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(Settings.Int(si::FirstShownRow), lastRow + 1);
    }
  }
  return true;
}

}  // namespace lor
