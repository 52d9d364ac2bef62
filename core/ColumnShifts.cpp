// The column shifts of the block editor: deleting or inserting columns in
// one voice or in all voices, across line ends into the next systems
// (EditCopy::Yidong...), the lyric texts of a whole system moved with
// them, and the checks whether an insert can be made as asked.
#include <algorithm>
#include <optional>

#include "core/BarKeepingShift.h"
#include "core/ColumnShiftChecks.h"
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
int StartRow() { return Settings.Int(si::PasteTarget + 3); }
bool ModeTwo() { return Settings.Int(si::ModeTwoBeyondBar) != 0; }

void SetExtent(int columns) { Settings[si::ClipboardExtent] = static_cast<float>(columns * Voices()); }

// Non-negative remainder.
int Wrap(int value, int length) { return ((value % length) + length) % length; }

bool WholeLine() { return Settings[si::InsertDeleteCount] == static_cast<float>(ColumnCount - FirstColumn); }

struct Destination {
  int column;
  int row;
  int shift;  // n, or n + 1 past a bar column
};

// Where a used column of one voice lands when shifted right by n; a cell
// that would land on a bar column goes one further.
Destination InsertDestination(int column, int row, int n, int wrap, int length) {
  const int voices = Voices();
  int c2 = column + n;
  int r2 = row;
  if (c2 > ColumnCount - 1) {
    c2 = c2 + wrap - ColumnCount;
    r2 = row + voices;
  }
  const int t = BarColumn(c2, r2) ? n + 1 : n;
  return {wrap + Wrap(t + column - wrap, length), row + Fix(static_cast<double>(t + column) / ColumnCount) * voices, t};
}

// What both inserts walk by: the voices of a system, the line's first
// column and length, the columns inserted and where.
struct InsertWalk {
  int voices = Voices();
  int wrap = WrapColumn();
  int length = LineLength(wrap);
  int n = ShiftCount();
  int start = StartColumn();
  int r = StartRow();
};

// Each used column the insert within the bar (Yidongc) moves, right to
// left, with where it lands and whether that is past the bar line.
template <typename Act>
void WalkInsertInBar(Act act) {
  const auto [voices, wrap, length, n, start, r] = InsertWalk{};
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
  if (barColumn < 0) return;
  for (int e = barRow; e >= r; e -= voices) {
    for (int c = e == barRow ? barColumn : ColumnCount; c >= wrap; --c) {
      if (e == r && c == start - 1) return;
      if (!UsedColumn(c, e) || BarColumn(c, e)) continue;
      const Destination to = InsertDestination(c, e, n, wrap, length);
      act(c, e, to, e == barRow && (to.column > barColumn || to.row != e));
    }
  }
}

// Each used column the insert beyond the bar lines (YidongE) moves, last
// first, with where it lands.
template <typename Act>
void WalkInsertBeyondBars(Act act) {
  const auto [voices, wrap, length, n, start, r] = InsertWalk{};
  const int lastOwnRow = r + Fix(static_cast<double>(LastRowNow() - r) / voices) * voices;
  for (int e = lastOwnRow; e >= r; e -= voices) {
    for (int c = ColumnCount; c >= wrap; --c) {
      if (e == r && c == start - 1) return;
      if (!UsedColumn(c, e) || BarColumn(c, e)) continue;
      act(c, e, InsertDestination(c, e, n, wrap, length));
    }
  }
}

// The row a shift's music reaches past LastRow makes the score end with
// that row's system.
int GrownLastRow(int toRow) { return std::max(LastRowNow(), SystemStart(toRow) + Voices() - 1); }

// The texts of the last system moved into a new one by a whole line
// inserted at `row`.
bool TextsPassTheLastRow(int row) {
  const int voices = Voices();
  const int top = std::min(LastRowNow() + voices, kMaxRowIndex);
  for (int i = std::max(LastRowNow() + 1, row + voices); i <= top; ++i)
    if (!LyricsOfRow(i - voices).empty()) return true;
  return false;
}

bool MovesTexts(int armed) {
  return Settings.Int(si::LineToolMode) == kWholeLineTextTool && Settings.Int(armed) == 1;
}

}  // namespace

ShiftCheck CheckInsertInBar() {
  bool losesMusic = false;
  WalkInsertInBar([&losesMusic](int column, int row, const Destination&, bool pastBarLine) {
    if (pastBarLine && HoldsSymbols(column, row)) losesMusic = true;
  });
  return losesMusic ? ShiftCheck::PushesPastBarLine : ShiftCheck::Fits;
}

ShiftCheck CheckInsertBeyondBars() {
  int last = LastRowNow();
  WalkInsertBeyondBars([&last](int, int, const Destination& to) { last = std::max(last, GrownLastRow(to.row)); });
  return last > kMaxLastRow ? ShiftCheck::OutgrowsTheScore : ShiftCheck::Fits;
}

ShiftCheck CheckInsertInAllVoices() {
  const int voices = Voices();
  const int s0 = SystemStart(StartRow());
  int last = LastRowAfterInsert(StartColumn(), StartRow(), Settings.Int(si::ClipboardExtent) / voices, WholeLine(),
                                Settings.Int(si::InsertMode) == 1);
  if (WholeLine() && MovesTexts(kInsertAllVoicesArmed) && TextsPassTheLastRow(s0))
    last = std::max(last, SystemStart(LastRowNow()) + 2 * voices - 1);
  return last > kMaxLastRow ? ShiftCheck::OutgrowsTheScore : ShiftCheck::Fits;
}

void EditCopy::Yidongd() {
  const int voices = Voices();
  const int wrap = WrapColumn();
  const int length = LineLength(wrap);
  const int n = ShiftCount();
  const int start = StartColumn();
  int r = StartRow();
  const int s0 = SystemStart(r);
  const int s1 = s0 + voices - 1;
  for (int from = start; r <= LastRowNow(); r += voices, from = wrap) {
    for (int c = from; c <= ColumnCount - 1; ++c) {
      if (!UsedColumn(c, r)) continue;
      if (BarColumn(c, r)) {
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
      const int toRow = r - Fix(static_cast<double>(ColumnCount - (t + c - wrap)) / (ColumnCount + 1)) * voices;
      if (toRow >= 0 && toRow >= s0 && (toColumn >= start || toRow > s1))
        MoveColumnCells(c, r, toColumn, toRow);
      else
        DropColumnCells(c, r);
    }
  }
}

void EditCopy::Yidongc() {
  WalkInsertInBar([](int column, int row, const Destination& to, bool pastBarLine) {
    SetExtent(to.shift);
    // What the shift pushes over the bar line is lost; the placement
    // routine refuses such an insert (CheckInsertInBar).
    if (pastBarLine)
      DropColumnCells(column, row);
    else
      MoveColumnCells(column, row, to.column, to.row);
  });
}

void EditCopy::YidongE() {
  WalkInsertBeyondBars([](int column, int row, const Destination& to) {
    SetExtent(to.shift);
    if (to.row > LastRowNow()) GrowScoreForMovedMusic(static_cast<float>(GrownLastRow(to.row)));
    MoveColumnCells(column, row, to.column, to.row);
  });
}

void EditCopy::Yidongna() {
  const int voices = Voices();
  const int wrap = WrapColumn();
  const int length = LineLength(wrap);
  const int start = StartColumn();
  const int s0 = SystemStart(StartRow());
  const int s1 = s0 + voices - 1;
  if (WholeLine()) 删除一行文本(s0);
  const int shift = Settings.Int(si::ClipboardExtent) / voices;
  if (!WholeLine() && DeleteKeepingBarsWhole(start, StartRow(), -shift)) return;
  for (int s = s0, from = start; s <= LastRowNow(); s += voices, from = wrap) {
    for (int c = from; c <= ColumnCount - 1; ++c) {
      for (int row = s; row < s + voices; ++row) {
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
    if (const std::optional<ScorePlace> room = ShiftKeepingBarsWhole(start, StartRow(), shift, Settings.Int(si::InsertMode) == 1)) {
      Settings[si::PasteTarget] = static_cast<float>(room->Column);
      Settings[si::PasteTarget + 3] = static_cast<float>(room->Row);
      return;
    }
  }
  ShiftAlongLines(start, StartRow(), shift);
}

void EditCopy::删除一行文本(int row) {
  if (!MovesTexts(kDeleteAllVoicesArmed)) return;
  const int voices = Voices();
  for (int i = std::max(row, -kLyricRowOffset); i <= LastRowNow() && i + voices <= kMaxRowIndex; ++i) {
    LyricsOfRow(i) = std::move(LyricsOfRow(i + voices));
    LyricsOfRow(i + voices).clear();
  }
}

void EditCopy::插入一行文本(int row) {
  if (!MovesTexts(kInsertAllVoicesArmed)) return;
  const int voices = Voices();
  // The last system's texts move into a new system instead of being lost.
  const bool beyondLastRow = TextsPassTheLastRow(row);
  const int top = std::min(LastRowNow() + voices, kMaxRowIndex);
  for (int i = top; i >= 0; --i) {
    if (i <= row + voices - 1) continue;
    LyricsOfRow(i) = std::move(LyricsOfRow(i - voices));
    LyricsOfRow(i - voices).clear();
  }
  if (beyondLastRow) GrowScoreToRow(static_cast<float>(SystemStart(LastRowNow()) + 2 * voices - 1));
}

}  // namespace lor
