#include "core/BarBounds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/StoredSlots.h"

namespace lor {

namespace {

constexpr int kSearchSpan = 35;

// What the bar searches from a column read of its row, found once: the
// occupancy line, and which columns within reach hold a bar code in a music
// slot or the bar-line slot. Only the written cells within reach are read:
// a search passes up to 36 columns, and most slots of them are empty.
class BarSearchRow {
 public:
  BarSearchRow(int row, int column) : colLo_(ScoreGrid.ColLo()), colHi_(ScoreGrid.ColHi()), from_(column - kSearchSpan) {
    ScoreGrid.ForEachStoredLine(row, kSlotOccupancy, kSlotOccupancy, [this](int, const CellGrid::LineCells& cells, std::uint64_t written) {
      occupancy_ = cells;
      occupancyWritten_ = written;
    });
    const ColumnSpan reach(from_, column + kSearchSpan);
    ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotBarLine, [&](int, const CellGrid::LineCells& cells, std::uint64_t written) {
      reach.ForEachWritten(written, [&](int c) {
        if (EndsBar(cells[c - colLo_].SymbolCode)) {
          const int at = c - from_;
          barAt_[static_cast<std::size_t>(at >> 6)] |= std::uint64_t{1} << (at & 63);
        }
      });
    });
  }

  // The column is the row's first or holds a symbol.
  bool Examined(int column) const {
    if (column == FirstColumn) return true;
    return column >= colLo_ && column <= colHi_ && (occupancyWritten_ & ScoreGrid.ColumnBit(column)) != 0 &&
           occupancy_[column - colLo_].SymbolCode != 0;
  }

  // The last column at or before `column` within reach that holds a bar
  // code; one before the reach when there is none.
  int BarCodeAtOrBefore(int column) const {
    int at = std::min(column - from_, kReach - 1);
    while (at >= 0) {
      const std::uint64_t bits = barAt_[static_cast<std::size_t>(at >> 6)] & (~std::uint64_t{0} >> (63 - (at & 63)));
      if (bits != 0) return from_ + (at & ~63) + 63 - std::countl_zero(bits);
      at = (at & ~63) - 1;
    }
    return from_ - 1;
  }

  // The first column at or after `column` within reach that holds a bar
  // code; one past the reach when there is none.
  int BarCodeAtOrAfter(int column) const {
    int at = std::max(column - from_, 0);
    while (at < kReach) {
      const std::uint64_t bits = barAt_[static_cast<std::size_t>(at >> 6)] & (~std::uint64_t{0} << (at & 63));
      if (bits != 0) return from_ + (at & ~63) + std::countr_zero(bits);
      at = (at & ~63) + 64;
    }
    return from_ + kReach;
  }

 private:
  static constexpr int kReach = 2 * kSearchSpan + 1;

  CellGrid::LineCells occupancy_;
  std::uint64_t occupancyWritten_ = 0;  // the occupancy line's written columns
  int colLo_;
  int colHi_;
  int from_;  // the first column within reach
  std::array<std::uint64_t, (kReach + 63) / 64> barAt_{};
};

// Goes back from the column to the nearest examined column with a bar code,
// or to the row's first column, which always ends a bar.
int SearchBarStart(const BarSearchRow& bar, int column) {
  if (column < FirstColumn) return FirstNoteColumn;
  if (column > ColumnCount) return column;
  const int lowest = std::max(column - kSearchSpan, FirstColumn);
  for (int i = bar.BarCodeAtOrBefore(column); i >= lowest; i = bar.BarCodeAtOrBefore(i - 1))
    if (bar.Examined(i)) return i;
  return lowest == FirstColumn ? FirstColumn : column;
}

// Goes on from the column to the nearest examined column with a bar code.
// The row's last column ends the bar when examined, and a search that runs
// past it ends there too.
int SearchBarEnd(const BarSearchRow& bar, int column) {
  if (column < FirstColumn) return column;
  if (column > ColumnCount) return ColumnCount;
  const int reach = column + kSearchSpan;
  const int highest = std::min(reach, ColumnCount - 1);
  for (int i = bar.BarCodeAtOrAfter(column); i <= highest; i = bar.BarCodeAtOrAfter(i + 1))
    if (bar.Examined(i)) return i;
  if (ColumnCount < reach || (ColumnCount == reach && bar.Examined(ColumnCount))) return ColumnCount;
  return column;
}

// The innermost RememberedBar alive on this thread.
thread_local const RememberedBar* remembered = nullptr;
// The notes of the bars alive on this thread, the innermost's last: bars
// end in the reverse order of their start.
thread_local std::vector<BarStaffNote> rememberedNotes;

// Appends the staff notes of columns first..last to `notes`, in column
// order. Only the written cells of the row's stored lines are read, line by
// line from the top of the staff.
void CollectStaffNotes(int first, int last, int row, std::vector<BarStaffNote>& notes) {
  const std::size_t from = notes.size();
  const int colLo = ScoreGrid.ColLo();
  const ColumnSpan span(first, last);
  ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic,
                              [&](int slot, const CellGrid::LineCells& cells, std::uint64_t written) {
    span.ForEachWritten(written, [&](int c) {
      const ScoreCell& cell = cells[c - colLo];
      if (cell.SymbolCode == kCodeStaffNote) notes.push_back({c, slot, cell.VoiceMode, OccupancyOf(c, row) != 0});
    });
  });
  std::sort(notes.begin() + static_cast<std::ptrdiff_t>(from), notes.end(), [](const BarStaffNote& a, const BarStaffNote& b) {
    return a.column != b.column ? a.column < b.column : a.slot < b.slot;
  });
}

}  // namespace

int FindBarStart(int column, int, int row) {
  if (remembered && remembered->Holds(column, row)) return remembered->Start();
  return SearchBarStart(BarSearchRow(row, column), column);
}

int FindBarEnd(int column, int, int row) {
  if (remembered && remembered->Holds(column, row)) return remembered->End();
  return SearchBarEnd(BarSearchRow(row, column), column);
}

std::span<const BarStaffNote> StaffNotesBetween(int first, int last, int row) {
  if (remembered && remembered->Covers(first, last, row)) {
    const auto begin = rememberedNotes.begin() + static_cast<std::ptrdiff_t>(remembered->NotesFrom());
    const auto end = rememberedNotes.begin() + static_cast<std::ptrdiff_t>(remembered->NotesTo());
    const auto from = std::find_if(begin, end, [first](const BarStaffNote& n) { return n.column >= first; });
    const auto to = std::find_if(from, end, [last](const BarStaffNote& n) { return n.column > last; });
    return {from, to};
  }
  thread_local std::vector<BarStaffNote> found;
  found.clear();
  CollectStaffNotes(first, last, row, found);
  return found;
}

RememberedBar::RememberedBar(int column, int row) : column_(column), row_(row), outer_(remembered) {
  const BarSearchRow bar(row, column);
  start_ = SearchBarStart(bar, column);
  end_ = SearchBarEnd(bar, column);
  Remember();
}

RememberedBar::RememberedBar(int column, int row, int start, int end)
    : column_(column), row_(row), start_(start), end_(end), outer_(remembered) {
  Remember();
}

void RememberedBar::Remember() {
  notesFrom_ = rememberedNotes.size();
  CollectStaffNotes(start_, end_, row_, rememberedNotes);
  notesTo_ = rememberedNotes.size();
  remembered = this;
}

RememberedBar::~RememberedBar() {
  rememberedNotes.resize(notesFrom_);
  remembered = outer_;
}

}  // namespace lor
