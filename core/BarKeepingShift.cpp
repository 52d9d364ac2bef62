#include "core/BarKeepingShift.h"

#include <algorithm>
#include <vector>

#include "core/EditCopyTerms.h"
#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "platform/Rounding.h"

namespace lor::editcopy {

namespace {

// Non-negative remainder.
int AlongLine(int value, int length) { return ((value % length) + length) % length; }

int LastLineColumn() { return ColumnCount - 1; }

bool SystemUsesColumn(int system, int column) {
  for (int row = system; row < system + Voices(); ++row)
    if (UsedColumn(column, row)) return true;
  return false;
}

// The first column from `from` on that the system uses; -1 when none.
int FirstUsedFrom(int system, int from) {
  for (int c = from; c <= LastLineColumn(); ++c)
    if (SystemUsesColumn(system, c)) return c;
  return -1;
}

// The last column from `from` on that the system uses; -1 when none.
int LastUsedFrom(int system, int from) {
  for (int c = LastLineColumn(); c >= from; --c)
    if (SystemUsesColumn(system, c)) return c;
  return -1;
}

// One line of a system: which of its rows hold music, for telling its bar
// lines.
class SystemLine {
 public:
  SystemLine(int system, int wrap) : system_(system) {
    for (int row = system; row < system + Voices(); ++row) {
      bool used = false;
      for (int c = wrap; c <= LastLineColumn() && !used; ++c) used = UsedColumn(c, row);
      withMusic_.push_back(used);
    }
  }

  // A bar line of the whole system stands in the column: in every row that
  // holds music on the line.
  bool BarAt(int column) const {
    bool any = false;
    for (int v = 0; v < Voices(); ++v) {
      if (BarColumn(column, system_ + v))
        any = true;
      else if (withMusic_[static_cast<std::size_t>(v)])
        return false;
    }
    return any;
  }

  int System() const { return system_; }

  bool AnyBar() const {
    for (int c = WrapColumn(); c <= LastLineColumn(); ++c)
      if (BarAt(c)) return true;
    return false;
  }

 private:
  int system_;
  std::vector<bool> withMusic_;
};

// Where the start line ends when room is made at `start`, among the empty
// columns before a bar's first note, and that bar no longer fits: after
// the room, together with those empty columns, so that the room stays
// where it was made and the bar goes on whole to the next line. -1 where
// the bar holds nothing but its bar line, or the room or the bar does not
// fit a line.
int RoomBeforeABar(const SystemLine& line, int start, int by, int lastTo) {
  for (int c = start - 1; c >= WrapColumn(); --c) {
    if (!SystemUsesColumn(line.System(), c)) continue;
    if (!line.BarAt(c)) return -1;
    break;
  }
  const int firstUsed = FirstUsedFrom(line.System(), start);
  if (firstUsed < 0 || line.BarAt(firstUsed)) return -1;
  const int roomEnd = firstUsed - 1 + by;
  return roomEnd <= LastLineColumn() && lastTo - roomEnd <= LastLineColumn() - WrapColumn() + 1 ? roomEnd : -1;
}

// A bar line of a whole system stands somewhere in the score: its bars are
// kept whole. A score without any is shifted by columns along its lines.
bool ScoreHasBarLines(int wrap) {
  for (int system = 0; system <= LastRowNow(); system += Voices())
    if (SystemLine(system, wrap).AnyBar()) return true;
  return false;
}

struct ColumnMove {
  int system, column, toSystem, toColumn;
};

void Apply(const ColumnMove& m) {
  const int voices = Voices();
  if (m.toSystem + voices - 1 > LastRowNow()) GrowScoreForMovedMusic(static_cast<float>(m.toSystem + voices - 1));
  for (int v = 0; v < voices; ++v)
    if (UsedColumn(m.column, m.system + v)) MoveColumnCells(m.column, m.system + v, m.toColumn, m.toSystem + v);
}

}  // namespace

void ShiftAlongLines(int start, int row, int shift) {
  const int voices = Voices();
  const int wrap = WrapColumn();
  const int length = LineLength(wrap);
  const int s0 = SystemStart(row);
  for (int s = SystemStart(LastRowNow()); s >= s0; s -= voices) {
    for (int c = ColumnCount; c >= wrap; --c) {
      if (s == s0 && c == start - 1) return;
      for (int r = s + voices - 1; r >= s; --r) {
        if (!UsedColumn(c, r)) continue;
        const int o = shift + c - wrap;
        const int toColumn = wrap + AlongLine(o, length);
        const int toRow = r + Fix(static_cast<double>(o) / length) * voices;
        if (toRow > LastRowNow()) GrowScoreForMovedMusic(static_cast<float>(SystemStart(toRow) + voices - 1));
        MoveColumnCells(c, r, toColumn, toRow);
      }
    }
  }
}

std::optional<ScorePlace> ShiftKeepingBarsWhole(int start, int row, int shift) {
  const int wrap = WrapColumn();
  const int last = LastLineColumn();
  const int length = last - wrap + 1;
  if (shift <= 0 || start < wrap || start + shift - 1 > last) return std::nullopt;
  const int voices = Voices();
  int system = SystemStart(row);
  if (!ScoreHasBarLines(wrap)) return std::nullopt;
  ScorePlace room{start, row};
  std::vector<ColumnMove> moves;
  int from = start;
  int by = shift;
  // The columns a line passes on to the next end with a bar line.
  bool passedBarsWhole = false;
  for (bool first = true; system <= LastRowNow(); first = false) {
    const SystemLine line(system, wrap);
    const int lastUsed = LastUsedFrom(system, from);
    const int lastTo = lastUsed < 0 ? -1 : lastUsed + by;
    // The line ends with the last bar line that still fits: one of the
    // moving columns; on the start line the room made before a bar, the
    // bar going on (RoomBeforeABar), or else a bar line before the start,
    // so that the last bar goes whole with the room made in it; on a later
    // line the bars it takes from the line before may end it, all of its
    // own music passing on. Where none fits, a bar longer than the line
    // runs on over the line's end.
    int lineEnd = last;
    if (lastTo > last) {
      lineEnd = -1;
      for (int c = last - by; c >= from && lineEnd < 0; --c)
        if (line.BarAt(c)) lineEnd = c + by;
      if (first && lineEnd < 0) lineEnd = RoomBeforeABar(line, start, by, lastTo);
      for (int c = from - 1; first && c >= wrap && lineEnd < 0 && lastTo - c <= length; --c)
        if (line.BarAt(c)) lineEnd = c;
      if (lineEnd < 0 && !first && passedBarsWhole) lineEnd = wrap + by - 1;
      if (lineEnd < 0) lineEnd = last;
    }
    for (int c = from; c <= last; ++c) {
      if (!SystemUsesColumn(system, c)) continue;
      const int to = c + by;
      if (to <= lineEnd)
        moves.push_back({system, c, system, to});
      else
        moves.push_back({system, c, system + voices, wrap + to - lineEnd - 1});
    }
    for (int c = lineEnd + 1; first && c < from; ++c)
      if (SystemUsesColumn(system, c)) moves.push_back({system, c, system + voices, wrap + c - lineEnd - 1});
    if (first && start > lineEnd) room = {wrap + start - lineEnd - 1, row + voices};
    if (lastTo <= last) break;
    passedBarsWhole = line.BarAt(lastUsed);
    by = lastTo - lineEnd;
    from = wrap;
    system += voices;
  }
  // Later columns first: every column moves forward, so none lands on one
  // that has not moved yet.
  std::sort(moves.begin(), moves.end(), [](const ColumnMove& a, const ColumnMove& b) {
    return a.system != b.system ? a.system > b.system : a.column > b.column;
  });
  for (const ColumnMove& m : moves) Apply(m);
  return room;
}

bool DeleteKeepingBarsWhole(int start, int row, int count) {
  const int wrap = WrapColumn();
  const int last = LastLineColumn();
  if (count <= 0 || start < wrap || start + count - 1 > last) return false;
  const int system = SystemStart(row);
  if (!ScoreHasBarLines(wrap)) return false;
  for (int c = start; c <= last; ++c) {
    for (int r = system; r < system + Voices(); ++r) {
      if (!UsedColumn(c, r)) continue;
      if (c < start + count)
        DropColumnCells(c, r);
      else
        MoveColumnCells(c, r, c - count, r);
    }
  }
  return true;
}

}  // namespace lor::editcopy
