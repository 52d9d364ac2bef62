// The column shifts of the block editor: deleting or inserting columns in
// one voice or in all voices, across line ends into the next systems
// (EditCopy::Yidong...), and the lyric texts of a whole system moved with
// them.
#include <algorithm>
#include <optional>

#include "core/BarKeepingShift.h"
#include "core/EditCopy.h"
#include "core/EditCopyTerms.h"
#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "platform/Rounding.h"

namespace lor {

using namespace editcopy;

namespace {

constexpr int kDeleteAllVoicesArmed = 987;
constexpr int kInsertAllVoicesArmed = 989;
constexpr int kWholeLineTextTool = 9;

int StartColumn() { return Settings.Int(si::PasteTarget); }
// The row lies three entries after the column. Yidongn writes both back when the room it made lies
// elsewhere.
int StartRow() { return Settings.Int(si::PasteTarget + 3); }
bool ModeTwo() { return Settings.Int(si::ModeTwoBeyondBar) != 0; }

// The extent is kept as columns times voices; Yidongna and Yidongn divide by the voice count to
// get columns back. Three columns in two voices are stored as 6.
void SetExtent(int columns) { Settings[si::ClipboardExtent] = static_cast<float>(columns * Voices()); }

// Non-negative remainder.
int Wrap(int value, int length) { return ((value % length) + length) % length; }

bool WholeLine() { return Settings[si::InsertDeleteCount] == static_cast<float>(ColumnCount - FirstColumn); }

struct Destination {
  int column;
  int row;
};

// Where a used column of one voice lands when shifted right by n; a cell
// that would land on a bar column goes one further.
Destination InsertDestination(int column, int row, int n, int wrap, int length) {
  const int voices = Voices();
  // This first landing place serves to look for a bar column there; the returned place is worked
  // out anew from t.
  int c2 = column + n;
  int r2 = row;
  if (c2 > ColumnCount - 1) {
    c2 = c2 + wrap - ColumnCount;
    r2 = row + voices;
  }
  const int t = BarColumn(c2, r2) ? n + 1 : n;
  SetExtent(t);
  // With ColumnCount 100, wrap 10 and length 90, column 95 moved by 8 gives 103: column 10 + 93 %
  // 90 = 13, one system down. Column 91 would meet a bar at 99, so it moves by 9 and goes over the
  // line end to column 10.
  return {wrap + Wrap(t + column - wrap, length), row + Fix(static_cast<double>(t + column) / ColumnCount) * voices};
}

}  // namespace

void EditCopy::Yidongd() {
  const int voices = Voices();
  const int wrap = WrapColumn();
  const int length = LineLength(wrap);
  const int n = ShiftCount();
  const int start = StartColumn();
  int r = StartRow();
  const int s0 = SystemStart(r);
  const int s1 = s0 + voices - 1;
  // Going left to right, a column is read before music from further right is written over it.
  for (int from = start; r <= LastRowNow(); r += voices, from = wrap) {
    for (int c = from; c <= ColumnCount - 1; ++c) {
      if (!UsedColumn(c, r)) continue;
      if (BarColumn(c, r)) {
        // Without ModeTwo the first bar line ends the delete; with it, bar lines stay in place and
        // the music passes over them.
        if (!ModeTwo()) return;
        continue;
      }
      int c2 = c - n;
      int r2 = r;
      if (c2 < wrap) {
        c2 += length;
        r2 = r - voices;
      }
      const int t = (r2 >= 0 && BarColumn(c2, r2)) ? -n - 1 : -n;
      SetExtent(t);
      int u = t + c - wrap;
      if (u <= 0) u += length;
      const int toColumn = wrap + Wrap(u, length);
      // The divisor ColumnCount + 1 keeps offset 0 on its own row. With ColumnCount 100, offset 0
      // gives 100 / 101, no step up; offset -1 gives 101 / 101, one system up, at column
      // ColumnCount - 1.
      const int toRow = r - Fix(static_cast<double>(ColumnCount - (t + c - wrap)) / (ColumnCount + 1)) * voices;
      // Music that lands left of start in the first system belongs to the deleted stretch. With
      // start 20 and n 5, column 22 would reach 17 and is dropped, while column 25 reaches 20 and
      // stays.
      if (toRow >= 0 && toRow >= s0 && (toColumn >= start || toRow > s1))
        MoveColumnCells(c, r, toColumn, toRow);
      else
        DropColumnCells(c, r);
    }
  }
}

void EditCopy::Yidongc() {
  const int voices = Voices();
  const int wrap = WrapColumn();
  const int length = LineLength(wrap);
  const int n = ShiftCount();
  const int start = StartColumn();
  const int r = StartRow();
  int barColumn = -1;
  int barRow = -1;
  for (int e = r; e <= LastRowNow() && barColumn < 0; e += voices) {
    for (int c = e == r ? start : FirstNoteColumn; c <= ColumnCount; ++c) {
      if (BarColumn(c, e)) {
        barColumn = c;
        barRow = e;
        break;
      }
    }
  }
  // With no bar line from the start on, nothing moves.
  if (barColumn < 0) return;
  // Going right to left, music further right has left before music from the left is written there.
  for (int e = barRow; e >= r; e -= voices) {
    for (int c = e == barRow ? barColumn : ColumnCount; c >= wrap; --c) {
      if (e == r && c == start - 1) return;
      if (!UsedColumn(c, e) || BarColumn(c, e)) continue;
      const Destination to = InsertDestination(c, e, n, wrap, length);
      // What the shift pushes over the bar line is lost.
      if (e == barRow && (to.column > barColumn || to.row != e))
        DropColumnCells(c, e);
      else
        MoveColumnCells(c, e, to.column, to.row);
    }
  }
}

void EditCopy::YidongE() {
  const int voices = Voices();
  const int wrap = WrapColumn();
  const int length = LineLength(wrap);
  const int n = ShiftCount();
  const int start = StartColumn();
  const int r = StartRow();
  // The last row of this voice, not of the score: row 1 of four voices with LastRow 11 gives 1 + 2
  // * 4 = 9.
  const int lastOwnRow = r + Fix(static_cast<double>(LastRowNow() - r) / voices) * voices;
  for (int e = lastOwnRow; e >= r; e -= voices) {
    for (int c = ColumnCount; c >= wrap; --c) {
      if (e == r && c == start - 1) return;
      if (!UsedColumn(c, e) || BarColumn(c, e)) continue;
      const Destination to = InsertDestination(c, e, n, wrap, length);
      // Growing comes before the move, since MoveColumnCells drops a column whose target is
      // outside the grid. The row asked for ends a whole system: target 13 in four voices gives
      // 15.
      if (to.row > LastRowNow()) GrowScoreForMovedMusic(static_cast<float>(SystemStart(to.row) + voices - 1));
      MoveColumnCells(c, e, to.column, to.row);
    }
  }
}

void EditCopy::Yidongna() {
  const int voices = Voices();
  const int wrap = WrapColumn();
  const int length = LineLength(wrap);
  const int start = StartColumn();
  const int s0 = SystemStart(StartRow());
  const int s1 = s0 + voices - 1;
  if (WholeLine()) 删除一行文本(s0);
  // The extent must be negative for a delete: -8 in two voices gives -4, four columns to the left.
  const int shift = Settings.Int(si::ClipboardExtent) / voices;
  if (!WholeLine() && DeleteKeepingBarsWhole(start, StartRow(), -shift)) return;
  for (int s = s0, from = start; s <= LastRowNow(); s += voices, from = wrap) {
    for (int c = from; c <= ColumnCount - 1; ++c) {
      for (int row = s; row < s + voices; ++row) {
        // There is no bar test as in Yidongd: here bar lines move with the music of all voices.
        if (!UsedColumn(c, row)) continue;
        const int o = shift + c - wrap;
        const int toColumn = wrap + (o > 0 ? Wrap(o, length) : Wrap(o + length, length));
        const int toRow = row - Fix(static_cast<double>(ColumnCount - o) / (ColumnCount + 1)) * voices;
        const bool drop = toRow < 0 || toRow < s0 || (toRow <= s1 && toColumn < start);
        if (drop)
          DropColumnCells(c, row);
        else
          MoveColumnCells(c, row, toColumn, toRow);
      }
    }
  }
}

void EditCopy::Yidongn() {
  const int voices = Voices();
  const int start = StartColumn();
  const int s0 = SystemStart(StartRow());
  if (WholeLine()) 插入一行文本(s0);
  const int shift = Settings.Int(si::ClipboardExtent) / voices;
  if (!WholeLine()) {
    // The paste and the note of insert mode go where the room went.
    if (const std::optional<ScorePlace> room = ShiftKeepingBarsWhole(start, StartRow(), shift)) {
      Settings[si::PasteTarget] = static_cast<float>(room->Column);
      Settings[si::PasteTarget + 3] = static_cast<float>(room->Row);
      return;
    }
  }
  // Reached for a whole line, or when the shift that keeps bars whole returned no place.
  ShiftAlongLines(start, StartRow(), shift);
}

void EditCopy::删除一行文本(int row) {
  if (Settings.Int(si::LineToolMode) != kWholeLineTextTool || Settings.Int(kDeleteAllVoicesArmed) != 1) return;
  const int voices = Voices();
  for (int i = std::max(row, -kLyricRowOffset); i <= LastRowNow() && i + voices <= kMaxRowIndex; ++i) {
    // Rows go upward in number, so each text is read before it is replaced. The explicit clear is
    // needed because a move alone does not promise an empty source.
    LyricsOfRow(i) = std::move(LyricsOfRow(i + voices));
    LyricsOfRow(i + voices).clear();
  }
}

void EditCopy::插入一行文本(int row) {
  if (Settings.Int(si::LineToolMode) != kWholeLineTextTool || Settings.Int(kInsertAllVoicesArmed) != 1) return;
  const int voices = Voices();
  // The last system's texts move into a new system instead of being lost.
  const int top = std::min(LastRowNow() + voices, kMaxRowIndex);
  bool beyondLastRow = false;
  // Running from the bottom up keeps each source intact until it is read. With two voices, row 2
  // and LastRow 7, row 9 takes 7 and so on to 4 taking 2, which leaves rows 2 and 3 empty.
  for (int i = top; i >= 0; --i) {
    if (i <= row + voices - 1) continue;
    LyricsOfRow(i) = std::move(LyricsOfRow(i - voices));
    LyricsOfRow(i - voices).clear();
    if (i > LastRowNow() && !LyricsOfRow(i).empty()) beyondLastRow = true;
  }
  // The score grows by one system, and only if a text went past LastRow: with LastRow 7 and two
  // voices, 6 + 4 - 1 = 9.
  if (beyondLastRow) GrowScoreToRow(static_cast<float>(SystemStart(LastRowNow()) + 2 * voices - 1));
}

}  // namespace lor
