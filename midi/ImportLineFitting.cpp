// Numbered rows of the MIDI-file import: which bars each line holds
// (FitRoomIntoLines, declared in midi/ImportLengths.h), the room before
// signs, the crowded digits and the positions that take no column
// counted, and where a bar longer than a row runs on to the next line.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/ScanSteps.h"
#include "midi/ImportLengths.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

// Columns that differ by less are alike.
constexpr double kSameWidth = 1e-6;

// The whole columns that crowded digits needing `extra` columns take.
std::int64_t CrowdingColumns(double extra) { return static_cast<std::int64_t>(std::ceil(extra - kSameWidth)); }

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
    return line_.Holds(to - from_ + inRoom_, Crowding());
  }
  // The room the crowded columns counted so far need beyond their columns.
  double Crowding() const { return *std::max_element(crowding_.begin(), crowding_.end()); }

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
  const std::int64_t rowRoom = ImportLineRoom();
  const std::int64_t bar = ImportBarColumns(t);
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
    LineFromStart chosen(room, byPosition, rows, line, from);
    chosen.FitsUpTo(to);
    t.LineStarts.back().Crowding = CrowdingColumns(chosen.Crowding());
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
                      const std::vector<CrowdedColumn>& crowded, std::vector<std::int64_t> squeezed) {
  t.RoomBefore.clear();
  t.LineStarts.clear();
  t.Squeezed.clear();
  t.LineColumns = 0;
  std::int64_t width = ImportLineWidth(t);
  const std::int64_t rowRoom = ImportLineRoom();
  const std::int64_t bar = ImportBarColumns(t);
  if (bar > width) {
    FitLongBarsIntoLines(t, std::move(room), first, end, crowded);
    return;
  }
  // A bar longer than half the row has a row of its own and is spread over
  // it, as a full row of shorter bars is, not set in its middle. Bars some
  // of whose positions take no column differ in width: every line is
  // spread over the row.
  const bool squeezes = !squeezed.empty();
  const bool alone = 2 * bar > rowRoom && !squeezes;
  if (alone || squeezes) {
    t.LineColumns = rowRoom;
    width = rowRoom;
  }
  first = std::max<std::int64_t>(0, first);
  // The bars up to the piece's end, each with the room its signs keep; a
  // pickup's is the part of its bar from the first line's start.
  std::vector<LineBar> bars;
  std::size_t next = 0;  // the first room position of a later bar
  std::size_t nextSqueezed = 0;
  for (std::int64_t from = first, to = (first / bar + 1) * bar; from <= end; from = to, to += bar) {
    std::int64_t extra = 0;
    for (; next < room.size() && room[next] < to; ++next) ++extra;
    for (; nextSqueezed < squeezed.size() && squeezed[nextSqueezed] < to; ++nextSqueezed)
      if (squeezed[nextSqueezed] >= from) --extra;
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
  // The crowded columns bar by bar. The rows of a system share their
  // columns: a column one row moves right moves every row's after it, so a
  // place takes the most room one of its rows asks there.
  std::vector<CrowdedColumn> byPlace = crowded;
  std::sort(byPlace.begin(), byPlace.end(), [](const CrowdedColumn& a, const CrowdedColumn& b) {
    return a.Position != b.Position ? a.Position < b.Position : a.Between < b.Between;
  });
  BarCrowding crowding(bars.size(), 1);
  for (std::size_t k = 0; k < byPlace.size();) {
    const CrowdedColumn& c = byPlace[k];
    double most = 0;
    for (; k < byPlace.size() && byPlace[k].Position == c.Position && byPlace[k].Between == c.Between; ++k)
      most = std::max(most, byPlace[k].Extra);
    const std::int64_t b = c.Position / bar - first / bar;
    if (c.Position >= first && b < static_cast<std::int64_t>(bars.size())) crowding.At(static_cast<std::size_t>(b), 0) += most;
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
  bool balanced = squeezes;
  for (std::size_t k = 0; k < starts.size() && !balanced && bars.size() > 1; ++k)
    balanced = (k + 1 == starts.size() ? bars.size() : starts[k + 1]) - starts[k] == 1;
  if (balanced) starts = BalancedLineStarts(bars, crowding, line);
  const bool crowds = std::any_of(crowded.begin(), crowded.end(), [](const CrowdedColumn& c) { return c.Extra > 0; });
  if (!balanced && !alone && room.empty() && first <= 0 && !crowds) return;
  t.LineStarts.reserve(starts.size() + 1);
  const auto lineStart = [&](std::int64_t position) {
    t.LineStarts.push_back({position, std::lower_bound(room.begin(), room.end(), position) - room.begin(), 0,
                            std::lower_bound(squeezed.begin(), squeezed.end(), position) - squeezed.begin()});
  };
  for (std::size_t k = 0; k < starts.size(); ++k) {
    lineStart(bars[starts[k]].from);
    // A line spread over its row leaves its crowded digits their room.
    const std::size_t next = k + 1 < starts.size() ? starts[k + 1] : bars.size();
    if (alone || squeezes) t.LineStarts.back().Crowding = CrowdingColumns(crowding.OfLine(starts[k], next, sums));
  }
  // Every line is spread to the widest, so that their bar lines end alike.
  for (std::size_t k = 0; k < starts.size(); ++k) {
    std::int64_t used = 0;
    for (std::size_t b = starts[k]; b < (k + 1 < starts.size() ? starts[k + 1] : bars.size()); ++b) used += bars[b].columns;
    if (used > width) t.LineColumns = std::max(t.LineColumns, used);
  }
  // The piece's end closes the last line, which is then spread too. A last
  // line with room is laid out as if empty bars followed it to the row's
  // end: its room counts, and it is spread no further than they would be.
  if (balanced || alone) {
    lineStart(end + 1);
    t.Squeezed = std::move(squeezed);
  } else if (!bars.empty() && !room.empty() && room.back() >= bars[starts.back()].from) {
    std::int64_t last = 0;
    for (std::size_t b = starts.back(); b < bars.size(); ++b) last += bars[b].columns;
    std::int64_t after = (bars.back().from / bar + 1) * bar;
    for (; last + bar <= width; last += bar) after += bar;
    lineStart(after);
  }
  t.RoomBefore = std::move(room);
}

}  // namespace lor
