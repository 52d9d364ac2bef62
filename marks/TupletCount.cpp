/*
 * Finds the tuplets of a row and works out the time they take. ArcTupletsBetween gathers the heads
 * on a staff row and has FindArcTuplet follow each one to its tail, while NumberedTupletsBetween
 * pairs starts with ends in one pass over a numbered row and counts through TupletNoteCount.
 * TupletTime works on such spans: asked note by note in column order, it adds up the written
 * values and gives one scaled sum at the tuplet's last note.
 */
#include "marks/TupletCount.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScanSteps.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/StoredSlots.h"
#include "marks/ArcTag.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

constexpr int kDigitSlot = 23;
constexpr std::int16_t kTupletStartCode = 16;

std::int16_t CodeAt(std::int32_t column, std::int32_t row) {
  return ScoreGrid.InRange(column, kDigitSlot, row) ? ScoreGrid.Get(column, kDigitSlot, row).SymbolCode
                                                    : std::int16_t{0};
}

// Whether a note of voice mode `mode` plays in the melody line of a note of
// `line`: its own melody, a note both melodies share, or any where either
// stands in no melody of two; a grace note in none.
bool InLineOf(int line, int mode) {
  if (line == voice_mode::kGrace || mode == voice_mode::kGrace) return false;
  if (line == voice_mode::kFree || mode == voice_mode::kFree) return true;
  return mode == line || mode == voice_mode::kBoth || line == voice_mode::kBoth;
}

// Stops at the first note that fits, so a chord makes its column count once.
bool ColumnHolds(std::int32_t column, std::int32_t row, const std::function<bool(std::int16_t)>& counts, int line) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    const ScoreCell& cell = ScoreGrid.Get(column, s, row);
    if (counts(cell.SymbolCode) && InLineOf(line, cell.VoiceMode)) return true;
  }
  return false;
}

}  // namespace

// The ratio scales the summed written values: five eighths give 5/8 x 4/5 = 1/2.
TupletRatio TupletRatioOf(int count) {
  switch (count) {
    case 2: return {3, 2};
    case 3: return {2, 3};
    case 4: return {3, 4};
    case 5:
    case 6:
    case 7: return {4, count};
    default: return {};
  }
}

std::int32_t TupletNoteCount(std::int32_t headColumn, std::int32_t tailColumn, std::int32_t row,
                             const std::function<bool(std::int16_t)>& counts) {
  std::int32_t n = 0;
  for (std::int32_t c = headColumn; c <= tailColumn; ++c)
    if (counts(CodeAt(c, row))) ++n;
  const std::int32_t voices = VoicesPerSystem();
  if (row / voices == 0 || headColumn != FirstNoteColumn - 1) return n;
  // Back along the previous system's row to its start cell; without one
  // the notes there belong to no tuplet of this one.
  std::int32_t carried = n;
  for (std::int32_t c = ColumnCount; c >= FirstColumn; --c) {
    const std::int16_t code = CodeAt(c, row - voices);
    // Only reaching the start cell makes the carried notes count: with 2 notes here and 1 met on
    // the way back the result is 3, but it is 2 when the walk finds no start.
    if (code == kTupletStartCode) return carried;
    if (counts(code)) ++carried;
  }
  return n;
}

TupletSpan FindArcTuplet(std::int32_t column, const std::string& headText, std::int32_t row,
                         const std::function<bool(std::int16_t)>& counts, int line) {
  TupletSpan tuplet;
  tuplet.head = column;
  ArcShape head;
  if (!FindArcTag(headText, kTupletHead, head) || head.Pair == 0) return tuplet;
  for (std::int32_t c = column; c <= ColumnCount && ScoreGrid.InRange(c, kSlotLastMusic, row); ++c) {
    // Counted before the tail is looked for, so the tail's own column is included: notes in
    // columns 10, 12 and 14 with the tail in 14 give 3.
    if (ColumnHolds(c, row, counts, line)) ++tuplet.count;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      ArcShape tail;
      if (FindArcTag(ScoreGrid.Get(c, s, row).CellText, kTupletTail, tail) && tail.Pair == head.Pair) {
        tuplet.tail = c;
        return tuplet;
      }
    }
  }
  // Here tail is still 0 while count covers the columns up to the end of the row, so callers must
  // test tail before using count.
  return tuplet;
}

std::vector<TupletSpan> ArcTupletsBetween(std::int32_t first, std::int32_t last, std::int32_t row,
                                          const std::function<bool(std::int16_t)>& counts) {
  // The heads are looked for only in the cells written on the row: a row
  // of notes stores a few of its lines, each written in a few columns, and
  // the bar check asks for every bar.
  struct Head {
    std::int32_t column;
    int slot;
    // Points at the text in the grid's cell, so the grid must not change while the heads are in
    // use.
    const std::string* text;
    int line;
  };
  thread_local std::vector<Head> heads;
  heads.clear();
  const ColumnSpan span(first, last);
  const int colLo = ScoreGrid.ColLo();
  ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic,
                              [&](int slot, const CellGrid::LineCells& cells, std::uint64_t written) {
    span.ForEachWritten(written, [&](int column) {
      ++ScanSteps;
      const ScoreCell& cell = cells[column - colLo];
      const std::string& text = cell.CellText;
      if (!text.empty() && text.find(kTupletHead) != std::string::npos)
        heads.push_back({column, slot, &text, cell.VoiceMode});
    });
  });
  // The heads arrive line by line; sorting puts them, and so the returned spans, in column order,
  // with the lower slot first within a column.
  std::sort(heads.begin(), heads.end(),
            [](const Head& a, const Head& b) { return a.column != b.column ? a.column < b.column : a.slot < b.slot; });
  std::vector<TupletSpan> tuplets;
  for (const Head& head : heads) {
    const TupletSpan tuplet = FindArcTuplet(head.column, *head.text, row, counts, head.line);
    if (tuplet.tail != 0 && tuplet.tail <= last) tuplets.push_back(tuplet);
  }
  return tuplets;
}

std::vector<TupletSpan> NumberedTupletsBetween(std::int32_t first, std::int32_t last, std::int32_t row,
                                               const std::function<bool(std::int16_t)>& counts) {
  std::vector<TupletSpan> tuplets;
  TupletSpan open;
  for (std::int32_t c = first; c <= last && ScoreGrid.InRange(c, kSlotLastMusic, row); ++c) {
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      const ScoreCell& cell = ScoreGrid.Get(c, s, row);
      // A second start before any end replaces the first, which then yields no span. An end in the
      // start's own column is passed over.
      if (cell.SymbolCode == kCodeTupletStart || cell.CellText == kNumberedTupletHead) {
        open.head = c;
      } else if (open.head != 0 && c > open.head &&
                 (cell.SymbolCode == kCodeTupletEnd || cell.CellText == kNumberedTupletTail)) {
        tuplets.push_back({open.head, c, TupletNoteCount(open.head, c, row, counts)});
        open = TupletSpan{};
      }
    }
  }
  return tuplets;
}

// The result points into spans_, and Opens and Take compare these addresses, so the vector must
// outlive this object and stay unchanged. Where spans overlap, the first in the vector wins.
const TupletSpan* TupletTime::At(int column) const {
  for (const TupletSpan& t : spans_)
    if (t.head <= column && column <= t.tail && TupletRatioOf(t.count).numerator != 0) return &t;
  return nullptr;
}

std::optional<double> TupletTime::Take(int column, double value, int nextColumn) {
  const TupletSpan* tuplet = At(column);
  if (tuplet == nullptr) return value;
  // A tuplet other than the open one starts a new sum. For three notes of 1/8 the first two calls
  // return nothing, and the third gives 3/8 x 2/3 = 1/4.
  sum_ = tuplet == open_ ? sum_ + value : value;
  open_ = tuplet;
  if (nextColumn >= 0 && At(nextColumn) == tuplet) return std::nullopt;
  open_ = nullptr;
  const TupletRatio ratio = TupletRatioOf(tuplet->count);
  return sum_ * ratio.numerator / ratio.denominator;
}

}  // namespace lor
