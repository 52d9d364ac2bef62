#include "midi/ImportLengths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "core/ScanSteps.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "core/PageGeometry.h"

namespace lor {

namespace {

// Note values in quarters, longest first, that a length snaps down to
// below the bar (a dotted whole, whole, dotted half ... sixteenth).
constexpr double kSnapValues[] = {6, 4, 3, 2, 1.5, 1, 0.75, 0.5, 0.25};
// Values that merge as they are though no snapping produces them.
constexpr double kShortValues[] = {0.125, 0.1875, 0.375};
// Every value a length is written with, longest first, down to a
// sixty-fourth; the dotted ones are those whose dot is at least as long.
constexpr struct WrittenValue {
  double quarters;
  double shortest;  // its shortest part: the dot of a dotted value
} kWrittenValues[] = {{6, 2},       {4, 4},        {3, 1},       {2, 2},      {1.5, 0.5},
                      {1, 1},       {0.75, 0.25},  {0.5, 0.5},   {0.375, 0.125}, {0.25, 0.25},
                      {0.1875, 0.0625}, {0.125, 0.125}, {0.0625, 0.0625}};

bool Equals(std::int64_t d, double value) { return static_cast<double>(d) == value; }

// Whether the import writes the value: its shortest part is no shorter
// than the finest value of the import's notation.
bool Writes(const ImportTiming& t, const WrittenValue& v) { return 4 * v.shortest * t.FinestPerSixteenth >= 1 - 1e-9; }

// Quarters of a length that is one note value of the score, dots included.
bool ShowableAsOneNote(const ImportTiming& t, std::int64_t d) {
  for (const WrittenValue& v : kWrittenValues)
    if (Equals(d, v.quarters * t.TicksPerQuarter)) return Writes(t, v);
  return false;
}

// Grid columns between the first note column and the row's end.
int LineRoom() { return ColumnCount - FirstNoteColumn; }

// Where track position n stands: its line, counted from the first, and
// its column from the line's first column.
struct LinePlace {
  std::int64_t line = 0;
  std::int64_t column = 0;
};

// A bar of the metre in columns, its bar line included.
std::int64_t BarColumns(const ImportTiming& t) {
  const int sixteenths = t.TicksPerQuarter > 0 ? RoundHalfEven(4.0 * t.BarTicks / t.TicksPerQuarter) : 0;
  return sixteenths + 1;
}

// Column `column` of a numbered line `used` columns wide that gave a bar
// up to the next, spread over the line's width. A plain spread would part
// a beat's sixteenths unevenly: the spare columns go before the beats but
// a bar's first and before the bar lines, counted from the line's first
// track position `from` (a pickup's line begins within its bar) up to n,
// and up to the next line's first, `to`.
std::int64_t SpreadByBeats(const ImportTiming& t, std::int64_t n, std::int64_t from, std::int64_t to,
                           std::int64_t column, std::int64_t used) {
  const std::int64_t bar = BarColumns(t);
  const std::int64_t beat = t.TicksPerQuarter > 0 ? 4 * static_cast<std::int64_t>(t.BeatTicks) / t.TicksPerQuarter : 0;
  const std::int64_t spare = ImportLineWidth(t) - used;
  if (spare <= 0 || beat <= 0 || bar <= beat) return column;
  const std::int64_t beatsPerBar = (bar - 1) / beat;
  // The places that take spare columns from the piece's start to x.
  const auto pointsTo = [&](std::int64_t x) { return x / bar * beatsPerBar + std::min(x % bar / beat, beatsPerBar); };
  const std::int64_t points = std::max<std::int64_t>(1, pointsTo(to) - pointsTo(from));
  const std::int64_t before = pointsTo(n) - pointsTo(from);
  return column + RoundHalfEven(static_cast<double>(spare * before) / static_cast<double>(points));
}

// The line of the last position looked up. A track's positions come in
// rising order, each asked for twice (its row, then its column), so the
// next one mostly stands on that line or the next: a guess, checked
// before it is used.
thread_local std::size_t lastLine = 0;

// The line that track position n (not before the first line) stands on.
std::size_t FindLine(const std::vector<ImportLineStart>& starts, std::int64_t n) {
  const auto holds = [&](std::size_t line) {
    return line < starts.size() && starts[line].Position <= n &&
           (line + 1 == starts.size() || n < starts[line + 1].Position);
  };
  if (holds(lastLine)) return lastLine;
  if (holds(lastLine + 1)) return ++lastLine;
  const auto after = std::upper_bound(starts.begin(), starts.end(), n,
                                      [](std::int64_t at, const ImportLineStart& s) { return at < s.Position; });
  lastLine = static_cast<std::size_t>(after - starts.begin() - 1);
  return lastLine;
}

// The stop of the last staff position looked up. A walk asks for its
// positions in rising order, a note's and then its bar line's, so the next
// one mostly has that stop or the next: a guess, checked before it is used.
thread_local std::size_t lastStop = 0;

// On staves: the line and column of the stop of n, or of the last stop
// before it for a position that has none.
LinePlace PlaceAtStop(const ImportTiming& t, std::int64_t n) {
  const std::vector<ImportColumnStop>& stops = t.Stops;
  const auto holds = [&](std::size_t k) {
    return k < stops.size() && stops[k].Position <= n && (k + 1 == stops.size() || n < stops[k + 1].Position);
  };
  if (!holds(lastStop) && !holds(++lastStop)) {
    const auto after = std::upper_bound(stops.begin(), stops.end(), n,
                                        [](std::int64_t at, const ImportColumnStop& stop) { return at < stop.Position; });
    if (after == stops.begin()) return {0, 0};
    lastStop = static_cast<std::size_t>(after - stops.begin() - 1);
  }
  const ImportColumnStop& stop = stops[lastStop];
  return {stop.Line, stop.Column};
}

// On numbered rows with room before signs or a pickup: the line
// LineStarts gives n, its column counting the room before it on its own
// line.
LinePlace PlaceWithRoom(const ImportTiming& t, std::int64_t n) {
  // The beats put before a pickup have no columns.
  if (n < t.LineStarts.front().Position) return {0, 0};
  const std::size_t index = FindLine(t.LineStarts, n);
  const std::int64_t line = static_cast<std::int64_t>(index);
  const ImportLineStart& start = t.LineStarts[index];
  const auto after = t.LineStarts.begin() + line + 1;
  if (after == t.LineStarts.end()) {
    const std::int64_t width = ImportLineWidth(t);
    return {line + (n - start.Position) / width, (n - start.Position) % width};
  }
  // Only the line's own room lies between its start and n.
  const auto room = t.RoomBefore.begin();
  const std::int64_t roomUpToN = std::lower_bound(room + start.EarlierRoom, room + after->EarlierRoom, n + 1) - room;
  const std::int64_t column = n - start.Position + roomUpToN - start.EarlierRoom;
  const std::int64_t used = after->Position - start.Position + after->EarlierRoom - start.EarlierRoom;
  // A line that gave a bar up to the next spreads its bars over the width:
  // its last bar line stands where every full line's does.
  return {line, SpreadByBeats(t, n, start.Position, after->Position, column, used)};
}

LinePlace PlaceOnLine(const ImportTiming& t, std::int64_t n) {
  if (!t.Stops.empty()) return PlaceAtStop(t, n);
  if (!t.LineStarts.empty()) return PlaceWithRoom(t, n);
  const std::int64_t width = ImportLineWidth(t);
  return {n / width, n % width};
}

// What PlayedShortBy answers, worked out afresh; counted in ScanSteps.
std::int32_t WorkOutPlayedShortBy(const ImportTiming& t, std::int64_t note, std::int64_t silence) {
  ++ScanSteps;
  auto fits = [&](std::int64_t written) {
    return written > note && written - note <= silence && static_cast<double>(note) >= 0.85 * static_cast<double>(written);
  };
  // The note and the whole silence after it: a note played legato. A beat
  // of silence or more is a rest, however long the note before it.
  if (const std::int64_t whole = note + silence;
      silence < t.TicksPerQuarter && OnSixteenthGrid(t, whole) == whole && fits(whole))
    return static_cast<std::int32_t>(silence);
  std::int64_t written = 0;
  auto consider = [&](std::int64_t value) {
    if (fits(value) && (written == 0 || value < written)) written = value;
  };
  consider(t.BarTicks);
  for (const double q : kShortValues) consider(RoundHalfEven(q * t.TicksPerQuarter));
  for (const double q : kSnapValues) consider(RoundHalfEven(q * t.TicksPerQuarter));
  if (written == 0 && t.TicksPerQuarter > 0) {
    const double sixteenth = t.TicksPerQuarter / 4.0;
    consider(RoundHalfEven(std::ceil(static_cast<double>(note) / sixteenth) * sixteenth));
  }
  return static_cast<std::int32_t>(written == 0 ? 0 : written - note);
}

}  // namespace

ImportTiming MakeImportTiming(int ticksPerQuarter, int numerator, int denominator) {
  ImportTiming t;
  t.TicksPerQuarter = ticksPerQuarter;
  const double noteTicks = 4.0 * ticksPerQuarter / std::max(1, denominator);
  t.BarTicks = std::max(1, RoundHalfEven(noteTicks * numerator));
  t.Compound = denominator >= 8 && numerator % 3 == 0;
  t.BeatTicks = std::max(1, RoundHalfEven(t.Compound ? 3 * noteTicks : noteTicks));
  t.GroupTicks = t.BeatTicks;
  return t;
}

std::int32_t MatchStandardLength(const ImportTiming& t, std::int64_t d) {
  if (d <= 0) return 0;
  // Every value below is a whole number of sixty-fourths: a length that is
  // none can only be the bar.
  if (t.TicksPerQuarter > 0 && 16 * d % t.TicksPerQuarter != 0) return d == t.BarTicks ? static_cast<std::int32_t>(d) : 0;
  const double tpq = t.TicksPerQuarter;
  bool match = d == t.BarTicks;
  for (const double q : kShortValues) match = match || Equals(d, q * tpq);
  for (const double q : kSnapValues)
    if (q * tpq <= t.BarTicks) match = match || Equals(d, q * tpq);
  return match ? static_cast<std::int32_t>(d) : 0;
}

std::int32_t PlayedShortBy(const ImportTiming& t, std::int64_t note, std::int64_t silence) {
  if (note <= 0 || silence <= 0 || MatchStandardLength(t, note) != 0) return 0;
  // A played file repeats a few lengths of note and silence thousands of
  // times: the answers are kept by the lengths and the metre.
  struct Answer {
    std::int32_t ticksPerQuarter = 0, barTicks = 0;
    std::int64_t note = 0, silence = 0;
    std::int32_t fill = 0;
  };
  thread_local std::array<Answer, 1024> answers;
  Answer& kept = answers[static_cast<std::size_t>(note * 61 + silence) & (answers.size() - 1)];
  if (kept.note != note || kept.silence != silence || kept.ticksPerQuarter != t.TicksPerQuarter ||
      kept.barTicks != t.BarTicks)
    kept = {t.TicksPerQuarter, t.BarTicks, note, silence, WorkOutPlayedShortBy(t, note, silence)};
  return kept.fill;
}

bool IsOneNoteValue(const ImportTiming& t, std::int64_t d) {
  if (d > t.BarTicks) return false;
  // The quantising asks for the length of every note, mostly one length
  // over and over: the last answer is kept.
  struct Answer {
    std::int32_t ticksPerQuarter = 0, finest = 0;
    std::int64_t length = -1;
    bool one = false;
  };
  thread_local Answer last;
  if (last.length != d || last.ticksPerQuarter != t.TicksPerQuarter || last.finest != t.FinestPerSixteenth)
    last = {t.TicksPerQuarter, t.FinestPerSixteenth, d, ShowableAsOneNote(t, d)};
  return last.one;
}

std::int64_t OnSixteenthGrid(const ImportTiming& t, std::int64_t ticks) {
  const double sixteenth = t.TicksPerQuarter / 4.0;
  if (sixteenth <= 0) return ticks;
  return RoundHalfEven(std::round(static_cast<double>(ticks) / sixteenth) * sixteenth);
}

std::int32_t FirstPartOfLength(const ImportTiming& t, std::int64_t at, std::int64_t length) {
  const std::int64_t beat = std::max(1, t.BeatTicks);
  const bool onBeat = at % beat == 0;
  const std::int64_t nextBeat = (at / beat + 1) * beat;
  std::int32_t fallback = 0;
  for (const WrittenValue& v : kWrittenValues) {
    if (!Writes(t, v)) continue;
    const std::int64_t value = RoundHalfEven(v.quarters * t.TicksPerQuarter);
    if (value <= 0 || value > length || value > t.BarTicks) continue;
    const std::int64_t end = at + value;
    if (onBeat) {
      if (end % beat == 0 || value == length) return static_cast<std::int32_t>(value);
      if (fallback == 0) fallback = static_cast<std::int32_t>(value);
    } else if (end <= nextBeat) {
      return static_cast<std::int32_t>(value);
    }
  }
  if (fallback != 0) return fallback;
  return static_cast<std::int32_t>(length);
}

std::uint8_t TicksToValueCode(int ticksPerQuarter, std::int64_t length) {
  const double tpq = ticksPerQuarter;
  const double l = static_cast<double>(length);
  const int seventh = Fix(7 * tpq / 32);
  if (l < tpq / 8) return 192;
  if (l == tpq / 8 || l == 3 * tpq / 16 || (length >= seventh - 1 && length <= seventh + 1)) return 96;
  if (l == tpq / 4 || l == 3 * tpq / 8 || l == 7 * tpq / 16) return 48;
  if (l == tpq / 2 || l == 3 * tpq / 4 || l == 7 * tpq / 8) return 24;
  if (l == tpq || l == 1.5 * tpq || l == 1.75 * tpq) return 12;
  if (l == 2 * tpq || l == 3 * tpq || l == 3.5 * tpq) return 6;
  return 3;
}

std::uint8_t TicksToDotCount(int ticksPerQuarter, std::int64_t length) {
  const double tpq = ticksPerQuarter;
  const double l = static_cast<double>(length);
  auto near = [l](double centre, double width) { return l >= centre - width && l <= centre + width; };
  const int seventh = Fix(7 * tpq / 32);
  if (near(6 * tpq, 3)) return 1;
  if (l == 3.5 * tpq) return 2;
  if (near(3 * tpq, 3)) return 1;
  if (l == 1.75 * tpq) return 2;
  if (near(1.5 * tpq, 2)) return 1;
  if (l == 7 * tpq / 8) return 2;
  if (near(3 * tpq / 4, 2)) return 1;
  if (l == 7 * tpq / 16) return 2;
  if (near(3 * tpq / 8, 2)) return 1;
  if (near(3 * tpq / 16, 2)) return 1;
  if (length >= seventh - 1 && length <= seventh + 1) return 2;
  return 0;
}

int ImportLineWidth(const ImportTiming& t) {
  if (t.LineColumns > 0) return static_cast<int>(t.LineColumns);
  // Whole bars only, so no bar runs on into the next row; a bar longer than
  // a row takes the whole row.
  const std::int64_t room = LineRoom();
  const std::int64_t bar = BarColumns(t);
  if (bar <= 0 || bar > room) return std::max(1, static_cast<int>(room));
  return static_cast<int>(room / bar * bar);
}

namespace {

// Columns that differ by less are alike.
constexpr double kSameWidth = 1e-6;

// One bar of the numbered lines: its first track position and the columns
// it takes with its room.
struct LineBar {
  std::int64_t from = 0;
  std::int64_t columns = 0;
};

// The room the crowded columns of each bar need beyond its columns, row by
// row: each row of a system is narrowed on its own, so a line needs the
// most that one of its rows needs.
class BarCrowding {
 public:
  BarCrowding(std::size_t bars, std::size_t rows) : rows_(std::max<std::size_t>(1, rows)), extra_(bars * rows_, 0) {}
  double& At(std::size_t bar, std::size_t row) { return extra_[bar * rows_ + row]; }
  std::size_t Rows() const { return rows_; }
  // What the bars first..last - 1 need on one line; `sums` is scratch room.
  double OfLine(std::size_t first, std::size_t last, std::vector<double>& sums) const {
    sums.assign(rows_, 0);
    for (std::size_t b = first; b < last; ++b)
      for (std::size_t r = 0; r < rows_; ++r) sums[r] += extra_[b * rows_ + r];
    return *std::max_element(sums.begin(), sums.end());
  }

 private:
  std::size_t rows_;
  std::vector<double> extra_;
};

// The room of a line: whole bars of `width` columns, whose crowded columns
// may take the rest of the row's `room` too, or a little more where the
// row is pressed.
struct LineRoomOf {
  std::int64_t width = 0;
  double room = 0;
  bool Holds(std::int64_t columns, double crowding, bool pressed = false) const {
    return columns <= width &&
           static_cast<double>(columns) + crowding <= (pressed ? room / kPressedRowShare : room) + kSameWidth;
  }
};

// What a choice of lines costs, compared in this order: its lines of one
// bar, whether its last line is one of them, its pressed lines, its lines,
// and the sum of the squares of the whole columns each line leaves empty
// (a sign's hair of room beyond its columns makes no two ways differ).
struct LinesCost {
  int singles = 0;
  int lastSingle = 0;
  int pressed = 0;
  int lines = 0;
  std::int64_t empty = 0;
  bool operator<(const LinesCost& o) const {
    if (singles != o.singles) return singles < o.singles;
    if (lastSingle != o.lastSingle) return lastSingle < o.lastSingle;
    if (pressed != o.pressed) return pressed < o.pressed;
    if (lines != o.lines) return lines < o.lines;
    return empty < o.empty;
  }
  LinesCost operator+(const LinesCost& o) const {
    return {singles + o.singles, lastSingle + o.lastSingle, pressed + o.pressed, lines + o.lines, empty + o.empty};
  }
};

// The cost of one line of the bars first..last - 1; nothing where they do
// not fit it even pressed. A bar alone always fits: its room was cut to
// the row's.
std::optional<LinesCost> LineCost(const std::vector<LineBar>& bars, const BarCrowding& crowded, std::size_t first,
                                  std::size_t last, const LineRoomOf& line, std::vector<double>& sums) {
  std::int64_t used = 0;
  for (std::size_t b = first; b < last; ++b) used += bars[b].columns;
  const double crowding = crowded.OfLine(first, last, sums);
  const bool single = last - first == 1;
  LinesCost cost{single ? 1 : 0, 0, 0, 1, 0};
  if (single || line.Holds(used, crowding)) {
    const std::int64_t empty = std::max<std::int64_t>(0, RoundHalfEven(line.room - static_cast<double>(used) - crowding));
    cost.empty = empty * empty;
    return cost;
  }
  if (!line.Holds(used, crowding, true)) return std::nullopt;
  cost.pressed = 1;
  return cost;
}

// The first bar of each line of the least cost (LinesCost): the lines of
// one bar, the last line's among them, are as few as can be, and so on.
// Where two ways cost alike, the earlier lines are the fuller.
std::vector<std::size_t> BalancedLineStarts(const std::vector<LineBar>& bars, const BarCrowding& crowded,
                                            const LineRoomOf& line) {
  const std::size_t count = bars.size();
  // best[j]: the least cost of lines holding the first j bars, and the
  // first bar of the last of them.
  std::vector<std::optional<LinesCost>> best(count + 1);
  std::vector<std::size_t> from(count + 1, 0);
  best[0] = LinesCost{};
  std::vector<double> sums;
  const auto consider = [&](std::size_t i, std::size_t j, bool last) {
    ++ScanSteps;
    if (!best[i]) return true;
    std::optional<LinesCost> cost = LineCost(bars, crowded, i, j, line, sums);
    if (!cost) return false;
    if (last && j - i == 1) cost->lastSingle = 1;
    const LinesCost total = *best[i] + *cost;
    if (!best[j] || total < *best[j]) {
      best[j] = total;
      from[j] = i;
    }
    return true;
  };
  for (std::size_t j = 1; j <= count; ++j)
    for (std::size_t i = j; i-- > 0;)
      if (!consider(i, j, j == count)) break;
  std::vector<std::size_t> starts;
  for (std::size_t j = count; j > 0; j = from[j]) starts.push_back(from[j]);
  std::reverse(starts.begin(), starts.end());
  return starts;
}

// The columns of a line from its start up to a later place, its crowded
// columns' room beside them, counted on as the places asked move on, so
// that a line's ends are searched in time that grows with its columns.
class LineFromStart {
 public:
  LineFromStart(const std::vector<std::int64_t>& room, const std::vector<CrowdedColumn>& byPosition, int rows,
                const LineRoomOf& line, std::int64_t from)
      : room_(room), byPosition_(byPosition), line_(line), from_(from), crowding_(static_cast<std::size_t>(rows)) {
    roomEnd_ = std::lower_bound(room.begin(), room.end(), from);
    crowdedEnd_ = std::lower_bound(byPosition.begin(), byPosition.end(), from,
                                   [](const CrowdedColumn& c, std::int64_t p) { return c.Position < p; });
  }
  // Whether the line up to `to` (not included) fits the row; `to` never
  // goes back. A stretch wider than the row fits in no way its room could
  // make it, and is not counted.
  bool FitsUpTo(std::int64_t to) {
    if (to - from_ > line_.width) return false;
    for (; roomEnd_ != room_.end() && *roomEnd_ < to; ++roomEnd_) ++inRoom_;
    for (; crowdedEnd_ != byPosition_.end() && crowdedEnd_->Position < to; ++crowdedEnd_)
      crowding_[static_cast<std::size_t>(std::max(0, crowdedEnd_->Row))] += crowdedEnd_->Extra;
    return line_.Holds(to - from_ + inRoom_, *std::max_element(crowding_.begin(), crowding_.end()));
  }

 private:
  const std::vector<std::int64_t>& room_;
  const std::vector<CrowdedColumn>& byPosition_;
  LineRoomOf line_;
  std::int64_t from_;
  std::vector<double> crowding_;
  std::vector<std::int64_t>::const_iterator roomEnd_;
  std::vector<CrowdedColumn>::const_iterator crowdedEnd_;
  std::int64_t inRoom_ = 0;
};

// Bars longer than a row run on from row to row: each line ends before a
// quarter of the bar (never before its bar line), the latest where the
// line's columns, the room before its signs and its crowded columns fit
// the row, or before a beat of the metre where that leaves the line
// nearly as full. A place between sixteenths keeps the column after its
// sixteenth's on the same line. The last line is laid out as if the row
// went on empty, so that it is spread no wider than the others.
void FitLongBarsIntoLines(ImportTiming& t, std::vector<std::int64_t> room, std::int64_t first, std::int64_t end,
                          const std::vector<CrowdedColumn>& crowded) {
  const std::int64_t rowRoom = LineRoom();
  const std::int64_t bar = BarColumns(t);
  const std::int64_t quarter = 4;
  const std::int64_t beat = t.TicksPerQuarter > 0 ? std::max<std::int64_t>(quarter, 4LL * t.BeatTicks / t.TicksPerQuarter) : quarter;
  first = std::max<std::int64_t>(0, first);
  std::vector<CrowdedColumn> byPosition = crowded;
  std::sort(byPosition.begin(), byPosition.end(),
            [](const CrowdedColumn& a, const CrowdedColumn& b) { return a.Position < b.Position; });
  int rows = 1;
  for (const CrowdedColumn& c : byPosition) rows = std::max(rows, c.Row + 1);
  const LineRoomOf line{rowRoom, static_cast<double>(rowRoom)};
  // Whether a place is between sixteenths, asked at places that move on
  // along a line; SubColumns come in the order of their positions.
  const auto subColumnAtOrAfter = [&t](std::int64_t at) {
    return std::lower_bound(t.SubColumns.begin(), t.SubColumns.end(), at,
                            [](const ImportSubColumn& s, std::int64_t p) { return s.Position < p; });
  };
  t.LineStarts.push_back({first, std::lower_bound(room.begin(), room.end(), first) - room.begin()});
  std::int64_t from = first;
  while (!LineFromStart(room, byPosition, rows, line, from).FitsUpTo(end + 1)) {
    std::int64_t latest = 0, latestBeat = 0;
    LineFromStart stretch(room, byPosition, rows, line, from);
    auto sub = subColumnAtOrAfter(from);
    const auto between = [&](std::int64_t at) {
      while (sub != t.SubColumns.end() && sub->Position < at) ++sub;
      return sub != t.SubColumns.end() && sub->Position == at;
    };
    // The quarters of the bars after `from`, up to the row's room.
    for (std::int64_t barStart = from / bar * bar; barStart <= end && barStart - from <= rowRoom; barStart += bar)
      for (std::int64_t inBar = 0; inBar < bar - 1; inBar += quarter) {
        const std::int64_t at = barStart + inBar;
        if (at <= from || at > end || at - from > rowRoom || between(at - 1) || !stretch.FitsUpTo(at)) continue;
        latest = at;
        if (inBar % beat == 0) latestBeat = at;
      }
    std::int64_t to = latest;
    if (latestBeat > 0 && 4 * (latestBeat - from) >= 3 * (latest - from)) to = latestBeat;
    // A quarter wider than the row alone still takes a line of its own.
    if (to <= from) to = std::min(end, (from / quarter + 1) * quarter);
    if (to <= from) break;
    from = to;
    t.LineStarts.push_back({from, std::lower_bound(room.begin(), room.end(), from) - room.begin()});
  }
  const std::int64_t lastRoom = static_cast<std::int64_t>(room.size()) - t.LineStarts.back().EarlierRoom;
  const std::int64_t after = std::max(end + 1, from + rowRoom - lastRoom);
  t.LineStarts.push_back({after, static_cast<std::int64_t>(room.size())});
  t.RoomBefore = std::move(room);
}

}  // namespace

void FitRoomIntoLines(ImportTiming& t, std::vector<std::int64_t> room, std::int64_t first, std::int64_t end,
                      const std::vector<CrowdedColumn>& crowded) {
  t.RoomBefore.clear();
  t.LineStarts.clear();
  t.LineColumns = 0;
  const std::int64_t width = ImportLineWidth(t);
  const std::int64_t rowRoom = LineRoom();
  const std::int64_t bar = BarColumns(t);
  if (bar > width) {
    FitLongBarsIntoLines(t, std::move(room), first, end, crowded);
    return;
  }
  first = std::max<std::int64_t>(0, first);
  // The bars up to the piece's end, each with the room its signs keep; a
  // pickup's is the part of its bar from the first line's start.
  std::vector<LineBar> bars;
  std::size_t next = 0;  // the first room position of a later bar
  for (std::int64_t from = first, to = (first / bar + 1) * bar; from <= end; from = to, to += bar) {
    std::int64_t extra = 0;
    for (; next < room.size() && room[next] < to; ++next) ++extra;
    if ((to - from) + extra > width) {
      // A bar with more signs than the row has room for keeps the room
      // that fits, for its first signs.
      const std::int64_t drop = (to - from) + extra - width;
      next -= static_cast<std::size_t>(drop);
      const auto dropped = room.begin() + static_cast<std::ptrdiff_t>(next);
      room.erase(dropped, dropped + drop);
      extra -= drop;
    }
    bars.push_back({from, (to - from) + extra});
  }
  // Each row's crowded columns bar by bar.
  int rows = 0;
  for (const CrowdedColumn& c : crowded) rows = std::max(rows, c.Row + 1);
  BarCrowding crowding(bars.size(), static_cast<std::size_t>(rows));
  for (const CrowdedColumn& c : crowded) {
    const std::int64_t b = c.Position / bar - first / bar;
    if (c.Position >= first && b < static_cast<std::int64_t>(bars.size()))
      crowding.At(static_cast<std::size_t>(b), static_cast<std::size_t>(std::max(0, c.Row))) += c.Extra;
  }
  // A bar alone on its line keeps its columns, however crowded.
  for (std::size_t b = 0; b < bars.size(); ++b)
    for (std::size_t r = 0; r < crowding.Rows(); ++r)
      crowding.At(b, r) = std::min(crowding.At(b, r), static_cast<double>(rowRoom - bars[b].columns));
  // As many whole bars a line as fit; the room before their signs may take
  // the row's spare columns beyond them (a bar of 12/8 is 25 columns: a
  // sign in each of two would put the second on a line of its own).
  const LineRoomOf line{rowRoom, static_cast<double>(rowRoom)};
  std::vector<std::size_t> starts{0};
  std::int64_t used = 0;
  std::vector<double> sums;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    if (used > 0 && !line.Holds(used + bars[b].columns, crowding.OfLine(starts.back(), b + 1, sums))) {
      starts.push_back(b);
      used = 0;
    }
    used += bars[b].columns;
  }
  // A bar alone on its line: the lines are chosen again, and the last is
  // spread over the row like the others.
  bool balanced = false;
  for (std::size_t k = 0; k < starts.size() && !balanced && bars.size() > 1; ++k)
    balanced = (k + 1 == starts.size() ? bars.size() : starts[k + 1]) - starts[k] == 1;
  if (balanced) starts = BalancedLineStarts(bars, crowding, line);
  const bool crowds = std::any_of(crowded.begin(), crowded.end(), [](const CrowdedColumn& c) { return c.Extra > 0; });
  if (!balanced && room.empty() && first <= 0 && !crowds) return;
  t.LineStarts.reserve(starts.size() + 1);
  const auto lineStart = [&](std::int64_t position) {
    t.LineStarts.push_back({position, std::lower_bound(room.begin(), room.end(), position) - room.begin()});
  };
  for (const std::size_t b : starts) lineStart(bars[b].from);
  // Every line is spread to the widest, so that their bar lines end alike.
  for (std::size_t k = 0; k < starts.size(); ++k) {
    std::int64_t used = 0;
    for (std::size_t b = starts[k]; b < (k + 1 < starts.size() ? starts[k + 1] : bars.size()); ++b) used += bars[b].columns;
    if (used > width) t.LineColumns = std::max(t.LineColumns, used);
  }
  // The piece's end closes the last line, which is then spread too. A last
  // line with room is laid out as if empty bars followed it to the row's
  // end: its room counts, and it is spread no further than they would be.
  if (balanced) {
    lineStart(end + 1);
  } else if (!bars.empty() && !room.empty() && room.back() >= bars[starts.back()].from) {
    std::int64_t last = 0;
    for (std::size_t b = starts.back(); b < bars.size(); ++b) last += bars[b].columns;
    std::int64_t after = (bars.back().from / bar + 1) * bar;
    for (; last + bar <= width; last += bar) after += bar;
    lineStart(after);
  }
  t.RoomBefore = std::move(room);
}

namespace {

// The grid column of column `column` of a line: the whole bars of a line
// stand in the middle of the row's room.
int ColumnOfLinePlace(const ImportTiming& t, std::int64_t column) {
  if (!t.Stops.empty()) return FirstNoteColumn + static_cast<int>(column);
  const int offset = (LineRoom() - ImportLineWidth(t) + 1) / 2;
  return FirstNoteColumn + offset + static_cast<int>(column);
}

// The voice's row in the system of a line.
int RowOfLine(std::int64_t line, int voice) {
  const std::int64_t row = static_cast<std::int64_t>(Settings.Int(si::VoiceCount)) * line + voice;
  return static_cast<int>(std::min<std::int64_t>(row, INT32_MAX));
}

}  // namespace

int SubColumnOf(const ImportTiming& t, std::int64_t n, double part) {
  constexpr double kSame = 1e-6;
  if (part <= kSame || t.SubColumns.empty()) return 0;
  const auto at = std::lower_bound(t.SubColumns.begin(), t.SubColumns.end(), std::pair{n, part - kSame},
                                   [](const ImportSubColumn& s, const std::pair<std::int64_t, double>& p) {
                                     return s.Position != p.first ? s.Position < p.first : s.Part < p.second;
                                   });
  if (at == t.SubColumns.end() || at->Position != n || std::abs(at->Part - part) > kSame) return 0;
  return at->Columns;
}

int ColumnForTime(const ImportTiming& t, std::int64_t n) { return ColumnOfLinePlace(t, PlaceOnLine(t, n).column); }

int LineForTime(const ImportTiming& t, std::int64_t n, int voice) { return RowOfLine(PlaceOnLine(t, n).line, voice); }

std::int64_t NextLineStart(const ImportTiming& t, std::int64_t n) {
  if (!t.Stops.empty()) return -1;
  if (t.LineStarts.empty()) {
    const std::int64_t width = ImportLineWidth(t);
    return (std::max<std::int64_t>(0, n) / width + 1) * width;
  }
  const auto after = std::upper_bound(t.LineStarts.begin(), t.LineStarts.end(), n,
                                      [](std::int64_t at, const ImportLineStart& s) { return at < s.Position; });
  return after == t.LineStarts.end() ? -1 : after->Position;
}

ImportGridPlace PlaceForTime(const ImportTiming& t, std::int64_t n, int voice) {
  const LinePlace place = PlaceOnLine(t, n);
  return {RowOfLine(place.line, voice), ColumnOfLinePlace(t, place.column)};
}

}  // namespace lor
