// The heap a score grid takes for the cells written in it. A staff score
// writes a note or two in each stretch of the lines of its notes' slots:
// each note takes the room of a few cells, where groups as wide as many
// columns made every note of a long import cost the room of eight cells.
// Every allocation of this program is counted (operator new is replaced
// here), so it is a program of its own.
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "tests/HeapCount.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kNotesPerRow = 32;
constexpr int kLastColumn = 59;

// Writes `rows` systems of sixteenths as a staff import lays them out: two
// bars a system, the notes running up and down an octave of slots, each
// counted in its column's occupancy, a bar line after each bar and the
// system's head cell. Returns the bytes the writing took.
std::size_t BytesToWrite(CellGrid& grid, int rows) {
  grid.Create(0, kLastColumn, rows);
  const std::size_t before = test::heapBytes;
  for (int row = 0; row < rows; ++row) {
    grid.At(1, kHeadCellSlot, row).DegreeBit = 1;
    for (int n = 0; n < kNotesPerRow; ++n) {
      const int column = 3 + n * 54 / kNotesPerRow + n / 16;
      const int step = n % 14;
      ScoreCell& note = grid.At(column, 22 + (step < 7 ? step : 14 - step), row);
      note.SymbolCode = kCodeStaffNote;
      note.ValueCode = 48;
      ++grid.At(column, kSlotOccupancy, row).SymbolCode;
      if (n % 16 == 15) grid.At(column + 2, kSlotBarLine, row).SymbolCode = kCodeBarLine;
    }
  }
  return test::heapBytes - before;
}

TEST(GridMemory, ANoteWrittenInASparseLineTakesTheRoomOfAFewCells) {
  // Both grids live on, so that the second takes no blocks the first gave back.
  CellGrid few, many;
  const std::size_t fewBytes = BytesToWrite(few, 300);
  const std::size_t manyBytes = BytesToWrite(many, 2400);
  const std::size_t notes = static_cast<std::size_t>(kNotesPerRow) * (2400 - 300);
  ASSERT_GT(manyBytes, fewBytes);
  const std::size_t perNote = (manyBytes - fewBytes) / notes;
  EXPECT_LE(perNote, 5 * sizeof(ScoreCell)) << fewBytes << " bytes for 300 systems, " << manyBytes << " for 2400";
}

}  // namespace
}  // namespace lor
