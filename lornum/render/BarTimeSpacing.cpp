#include "lornum/render/BarTimeSpacing.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "marks/BarDurationCount.h"
#include "marks/TupletCount.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"

namespace lor::lornum {

namespace {

constexpr int kNoteSlot = 23;
// The columns the re-layout and the import leave at a beat's and a bar's
// end beyond a value's own.
constexpr int kBeatGaps = 3;

bool NoteAt(int column, int row) {
  return ScoreGrid.InRange(column, kNoteSlot, row) && IsNumberedTimedCode(ScoreGrid.Get(column, kNoteSlot, row).SymbolCode);
}

bool BarAt(int column, int row) {
  if (!ScoreGrid.InRange(column, kSlotBarLine, row)) return false;
  const std::int16_t code = ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode;
  return code != 0 && IsBarLineCode(code) != 0;
}

// The augmentation dots of the note in the column: its own, or a dot cell
// in the column after it.
int DotsOf(int column, int row) {
  const int own = ScoreGrid.Get(column, kNoteSlot, row).DotCount;
  if (own == 1 || own == 2) return own;
  return ScoreGrid.InRange(column + 1, kNoteSlot, row) &&
                 ScoreGrid.Get(column + 1, kNoteSlot, row).SymbolCode == kCodeDot
             ? 1
             : 0;
}

// The note's time in quarters: its value, its dots, and a tuplet's ratio.
double Quarters(int column, int row, const TupletTime& tuplets) {
  double quarters = DurationCodeToBeats(column, kNoteSlot, row);
  const int dots = DotsOf(column, row);
  if (dots == 1) quarters *= 1.5;
  if (dots == 2) quarters *= 1.75;
  if (const TupletSpan* tuplet = tuplets.At(column)) {
    const TupletRatio ratio = TupletRatioOf(tuplet->count);
    if (ratio.numerator != 0) quarters = quarters * ratio.numerator / ratio.denominator;
  }
  return quarters;
}

struct Rows {
  std::vector<std::int32_t> rows;
  std::vector<TupletTime> tuplets;
};

// One note column of a bar and when it starts, in quarters from the bar's
// start.
struct Onset {
  int column;
  double time;
};

// The bar's note columns in time: each row's notes follow each other, and
// a column starts when the latest of its rows' notes is free (a row that
// comes to it later has a gap before it). The rows' times at the bar's end
// go to `ends`.
std::vector<Onset> BarOnsets(int from, int to, const Rows& r, std::vector<double>& ends) {
  std::vector<Onset> onsets;
  ends.assign(r.rows.size(), -1);
  double before = 0;
  for (int c = from; c < to; ++c) {
    double time = before;
    bool any = false;
    for (std::size_t k = 0; k < r.rows.size(); ++k)
      if (NoteAt(c, r.rows[k])) {
        any = true;
        time = std::max(time, std::max(0.0, ends[k]));
      }
    if (!any) continue;
    for (std::size_t k = 0; k < r.rows.size(); ++k)
      if (NoteAt(c, r.rows[k])) ends[k] = time + Quarters(c, r.rows[k], r.tuplets[k]);
    onsets.push_back({c, time});
    before = time;
  }
  return onsets;
}

// Whether the bar's columns give a value more than twice the room (and the
// gaps of a beat's end) of one as long or longer: notes typed one after
// another at the left of a wide bar. The re-layout's and the import's bars, and bars
// spaced by hand with longer values wider, are even enough to keep.
bool Uneven(const std::vector<Onset>& onsets, int to, double length) {
  std::vector<std::pair<double, double>> rooms;  // time, columns
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    const bool last = i + 1 == onsets.size();
    rooms.emplace_back((last ? length : onsets[i + 1].time) - onsets[i].time,
                       (last ? to : onsets[i + 1].column) - onsets[i].column);
  }
  for (const auto& [shortTime, wide] : rooms)
    for (const auto& [longTime, narrow] : rooms)
      if (shortTime > 0 && shortTime <= longTime && wide > 2 * narrow + kBeatGaps) return true;
  return false;
}

// Spaces the bar from the bar line (or the row's start) at `from` to the
// bar line at `to` by its notes' time, where its columns are uneven.
void SpaceBar(int from, int to, const Rows& r, std::vector<double>& places) {
  std::vector<double> ends;
  const std::vector<Onset> onsets = BarOnsets(from + 1, to, r, ends);
  if (onsets.empty()) return;
  // The bar's own time: a bar left short keeps its values' room too.
  double length = 0;
  for (std::size_t k = 0; k < r.rows.size(); ++k) {
    // A row whose notes run on past another bar line is barred otherwise.
    if (ends[k] >= 0 && !BarAt(to, r.rows[k])) return;
    length = std::max(length, ends[k]);
  }
  if (length <= 0) return;
  // The bar line stands half a beat before the next bar's first note; a
  // row's first note no further left than its first column.
  const double lead = (HasMetre() ? 4.0 * BeatLength() : 1.0) / 2;
  const auto place = [&](double time) {
    return std::max<double>(FirstNoteColumn, from + (to - from) * (time + lead) / (length + lead));
  };
  if (!Uneven(onsets, to, length)) return;
  // The notes at the places of their time, their dots after them as typed
  // (no further than halfway to the next note); the other columns keep
  // their share of the way between.
  std::vector<std::pair<int, double>> fixed{{from, from}};
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    const int column = onsets[i].column;
    const double at = place(onsets[i].time);
    fixed.emplace_back(column, at);
    const int next = i + 1 < onsets.size() ? onsets[i + 1].column : to;
    const double nextAt = i + 1 < onsets.size() ? place(onsets[i + 1].time) : to;
    int dots = 0;
    for (const std::int32_t row : r.rows)
      if (NoteAt(column, row)) dots = std::max(dots, DotsOf(column, row));
    for (int d = 1; d <= dots && column + d < next; ++d)
      fixed.emplace_back(column + d, std::min(at + d, (at + nextAt) / 2));
  }
  fixed.emplace_back(to, to);
  for (std::size_t k = 0; k + 1 < fixed.size(); ++k) {
    const auto [a, pa] = fixed[k];
    const auto [b, pb] = fixed[k + 1];
    for (int c = std::max(a, FirstNoteColumn); c < b; ++c)
      places[static_cast<std::size_t>(c - FirstNoteColumn)] = pa + (pb - pa) * (c - a) / (b - a);
  }
}

}  // namespace

std::vector<double> TimedColumnPlaces(const std::vector<std::int32_t>& rows) {
  const int first = FirstNoteColumn, end = ColumnCount;
  std::vector<double> places(static_cast<std::size_t>(std::max(0, end - first + 1)));
  for (std::size_t k = 0; k < places.size(); ++k) places[k] = first + static_cast<double>(k);
  if (!DrawingPages() || LyricEntryLayout != 0 || rows.empty() || end - first < 2) return places;
  for (const std::int32_t row : rows)
    if (IsStaffLine(row) != 0 || !ScoreGrid.InRange(first, kNoteSlot, row)) return places;
  std::vector<std::vector<TupletSpan>> spans;
  for (const std::int32_t row : rows) spans.push_back(NumberedTupletsBetween(first, end, row, IsNumberedTimedCode));
  Rows r{rows, {}};
  for (const std::vector<TupletSpan>& s : spans) r.tuplets.emplace_back(s);
  // The row's start stands for a bar line just before its first note
  // column, as the re-layout counts it.
  int from = first - 1;
  for (int c = first; c < end; ++c) {
    bool bar = false;
    for (const std::int32_t row : rows) bar = bar || BarAt(c, row);
    if (!bar) continue;
    SpaceBar(from, c, r, places);
    from = c;
  }
  return places;
}

}  // namespace lor::lornum
