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

// The rows of the system that hold music on the line.
std::vector<bool> RowsWithMusic(int system, int wrap) {
  std::vector<bool> rows;
  for (int row = system; row < system + Voices(); ++row) {
    bool used = false;
    for (int c = wrap; c <= LastLineColumn() && !used; ++c) used = UsedColumn(c, row);
    rows.push_back(used);
  }
  return rows;
}

// A bar line of the whole system stands in the column: in every row that
// holds music on the line.
bool SystemBarColumn(int system, int column, const std::vector<bool>& withMusic) {
  bool any = false;
  for (int v = 0; v < Voices(); ++v) {
    if (BarColumn(column, system + v))
      any = true;
    else if (withMusic[static_cast<std::size_t>(v)])
      return false;
  }
  return any;
}

struct ColumnMove {
  int system, column, toSystem, toColumn;
};

void Apply(const ColumnMove& m) {
  const int voices = Voices();
  if (m.toSystem + voices - 1 > LastRowNow()) GrowScoreToRow(static_cast<float>(m.toSystem + voices - 1));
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
        if (toRow > LastRowNow()) GrowScoreToRow(static_cast<float>(SystemStart(toRow) + voices - 1));
        MoveColumnCells(c, r, toColumn, toRow);
      }
    }
  }
}

bool ShiftKeepingBarsWhole(int start, int row, int shift) {
  const int wrap = WrapColumn();
  const int last = LastLineColumn();
  if (shift <= 0 || start < wrap || start + shift - 1 > last) return false;
  const int voices = Voices();
  std::vector<ColumnMove> moves;
  int system = SystemStart(row);
  int from = start;
  int by = shift;
  bool alongLines = false;
  for (bool first = true;; first = false) {
    if (system > LastRowNow()) break;
    const std::vector<bool> withMusic = RowsWithMusic(system, wrap);
    if (first) {
      bool barAfter = false;
      for (int c = start; c <= last && !barAfter; ++c) barAfter = SystemBarColumn(system, c, withMusic);
      if (!barAfter) return false;
    }
    int lastTo = -1;
    for (int c = from; c <= last; ++c)
      if (SystemUsesColumn(system, c)) lastTo = c + by;
    // The line ends where its last bar that still fits ends.
    int lineEnd = last;
    if (lastTo > last) {
      lineEnd = -1;
      for (int c = last - by; c >= from && lineEnd < 0; --c)
        if (SystemBarColumn(system, c, withMusic)) lineEnd = c + by;
      if (lineEnd < 0) {
        if (first) return false;
        // A bar longer than the line: from here on by columns.
        alongLines = true;
        break;
      }
    }
    for (int c = from; c <= last; ++c) {
      if (!SystemUsesColumn(system, c)) continue;
      const int to = c + by;
      if (to <= lineEnd)
        moves.push_back({system, c, system, to});
      else
        moves.push_back({system, c, system + voices, wrap + to - lineEnd - 1});
    }
    if (lastTo <= last) break;
    by = lastTo - lineEnd;
    from = wrap;
    system += voices;
  }
  // Later columns first: every column moves forward, so none lands on one
  // that has not moved yet.
  if (alongLines) ShiftAlongLines(wrap, system, by);
  for (auto m = moves.rbegin(); m != moves.rend(); ++m) Apply(*m);
  return true;
}

}  // namespace lor::editcopy
