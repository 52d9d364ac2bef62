#include "midi/StaffImportLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/ScanSteps.h"
#include "render/staff/StaffSpacing.h"

namespace lor {

namespace {

// Columns after a sixteenth; a longer value's room grows with its length
// to the power kRoomGrowth: an eighth 1.9, a quarter 2.4, a half 3, a whole
// 3.8 columns.
constexpr double kSixteenthRoom = 1.5;
constexpr double kRoomGrowth = 0.34;
// A note with a sign stands at least this far from the note, rest or bar
// line before it, so that half a staff space lies between the sign and
// the head or bar line before (a column is a little wider than a head).
constexpr int kSignedRoom = 3;
// From a bar line to the note after it; before a bar line an eighth or
// shorter keeps at least two columns, for its flag.
constexpr double kBarRoom = 1;
constexpr int kFlagRoom = 2;
// Beside a chord with two notes a step apart a column would let a head
// touch its neighbour; on the side of the head set beside the stem two
// would let their ledger lines run together.
constexpr int kSecondRoom = 2;
constexpr int kSecondHeadRoom = 3;
// The piece's last line is spread over the row only when its own room
// fills this share of it.
constexpr double kSpreadLastLine = 0.7;
// Twips a grace note takes before its note.
constexpr double kGraceRoom = 110;
// A system holds the bars that fit its width: as few systems as hold the
// piece with no line's notes pressed closer than a share of the room their
// values ask for, and among those the lines nearest their room. Pressed
// to two thirds, notes stand as close as other engravers set a full
// line's; the page presses a line's values alike, so that a longer note
// keeps more room than a shorter one, and where the ink of its most
// crowded gap asks for more of its value's room, the line is pressed less,
// no further than to a little more than four fifths.
constexpr double kLeastFill = 0.68;
// A bar too long for a line and no longer than this many sixteenths
// (three whole notes) fills its lines in turn.
constexpr int kFilledBarSixteenths = 48;
constexpr double kLeastFillCrowded = 0.85;

struct Stop {
  std::int64_t position = 0;
  bool bar = false;
  bool isSigned = false;
  int graces = 0;
  bool graceSigned = false;
  // A head set beside the stem of a chord with a second, on the stem's
  // left or right.
  bool secondLeft = false, secondRight = false;
  bool dotted = false;
  // A written value of a voice runs on past the stop: no line may start
  // there.
  bool heldOver = false;
  // The room before the stop, from the stop before it: as its values ask,
  // and at least, in columns; the columns it cannot do with less; in
  // twips, the room the page's spacing keeps at least and the room its
  // value asks for there.
  double natural = 0;
  int least = 1;
  int fewest = 1;
  double quarters = 0;  // the time from the stop before
  double leastTwips = 0, wanted = 0;
  double valueTwips = 0;  // the room its value asks for, nothing after a bar line
  // Where in its beat the room before the stop begins (-1 at a bar line).
  std::int64_t beatPlace = -1;
  // How strong a place in the bar the stop stands on: 3 a bar line, 2 a
  // beat, 1 half a beat, 0 elsewhere.
  int weight = 0;
};

double ValueRoom(double sixteenths) {
  // An import asks for the room of a few lengths many thousand times.
  thread_local double lastSixteenths = -1, lastRoom = 0;
  if (sixteenths != lastSixteenths) {
    lastSixteenths = sixteenths;
    lastRoom = std::max(1.0, kSixteenthRoom * std::pow(sixteenths, kRoomGrowth));
  }
  return lastRoom;
}

// Columns the stop's grace notes take before it.
int GraceColumns(const Stop& stop) { return stop.graces + (stop.graces > 0 && stop.graceSigned ? 1 : 0); }

// The room a line's first stop keeps after the row's start: its sign and
// its grace notes.
int RowStartRoom(const Stop& stop) { return (stop.isSigned ? 1 : 0) + GraceColumns(stop); }

// The stops each written value runs on past, up to its bar's bar line,
// which no value crosses: each stop is passed over by a value of each voice
// at most.
void MarkHeldOver(const std::vector<StaffLayoutEvent>& events, std::vector<Stop>& stops) {
  const auto after = [](const Stop& stop, std::int64_t at) { return stop.position <= at; };
  for (const StaffLayoutEvent& e : events) {
    ++ScanSteps;
    if (e.Bar || e.End <= e.Position + 1) continue;
    auto stop = std::partition_point(stops.begin(), stops.end(), [&](const Stop& s) { return after(s, e.Position); });
    for (; stop != stops.end() && stop->position < e.End && !stop->bar; ++stop) {
      ++ScanSteps;
      stop->heldOver = true;
    }
  }
}

std::vector<Stop> MergeEvents(const std::vector<StaffLayoutEvent>& events) {
  // Each voice's events come in rising order, voice after voice: the
  // runs of rising positions are merged in pairs, a few rounds for a few
  // voices, each event of a voice after those of the voices before it at
  // its position.
  std::vector<const StaffLayoutEvent*> order;
  order.reserve(events.size());
  std::vector<std::size_t> runs;
  for (const StaffLayoutEvent& e : events) {
    ++ScanSteps;
    if (order.empty() || e.Position < order.back()->Position) runs.push_back(order.size());
    order.push_back(&e);
  }
  runs.push_back(order.size());
  const auto earlier = [](const StaffLayoutEvent* a, const StaffLayoutEvent* b) { return a->Position < b->Position; };
  while (runs.size() > 2) {
    std::vector<std::size_t> merged;
    for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
      merged.push_back(runs[k]);
      if (k + 2 >= runs.size()) continue;
      const auto first = order.begin() + static_cast<std::ptrdiff_t>(runs[k]);
      std::inplace_merge(first, order.begin() + static_cast<std::ptrdiff_t>(runs[k + 1]),
                         order.begin() + static_cast<std::ptrdiff_t>(runs[k + 2]), earlier);
      ScanSteps += runs[k + 2] - runs[k];
    }
    merged.push_back(order.size());
    runs = std::move(merged);
  }
  // A stop for each position: counted first, so the list is not copied as
  // it grows.
  std::size_t positions = 0;
  for (std::size_t k = 0; k < order.size(); ++k)
    if (k == 0 || order[k]->Position != order[k - 1]->Position) ++positions;
  std::vector<Stop> stops;
  stops.reserve(positions);
  for (const StaffLayoutEvent* e : order) {
    ++ScanSteps;
    if (stops.empty() || stops.back().position != e->Position) {
      stops.emplace_back();
      stops.back().position = e->Position;
    }
    Stop& stop = stops.back();
    stop.bar = stop.bar || e->Bar;
    stop.isSigned = stop.isSigned || e->Signed;
    stop.graces = std::max(stop.graces, e->Graces);
    stop.graceSigned = stop.graceSigned || e->GraceSigned;
    stop.secondLeft = stop.secondLeft || e->Second < 0;
    stop.secondRight = stop.secondRight || e->Second > 0;
    stop.dotted = stop.dotted || e->Dotted;
  }
  MarkHeldOver(events, stops);
  return stops;
}

ForeseenInk InkOf(const Stop& stop) {
  if (stop.bar) return {};
  return ForeseeInk(stop.isSigned, stop.dotted, stop.secondLeft, stop.secondRight);
}

// The twips from the stop before to the stop that keep their ink apart
// on the page, from the ink each puts beside its column.
double LeastPageRoom(const Stop& before, const ForeseenInk& left, const Stop& stop, const ForeseenInk& right) {
  return LeastRoomBetween(before.bar, stop.bar, left.right, right.left) + stop.graces * kGraceRoom;
}

void MeasureRoom(std::vector<Stop>& stops, const StaffLayoutRoom& room) {
  std::int64_t barStart = 0;
  // A stop's ink, worked out once: the stop after it needs it too.
  ForeseenInk inkBefore = stops.empty() ? ForeseenInk{} : InkOf(stops.front());
  for (std::size_t i = 1; i < stops.size(); ++i) {
    ++ScanSteps;
    const Stop& before = stops[i - 1];
    if (before.bar) barStart = before.position + room.PositionsPerSixteenth;
    Stop& stop = stops[i];
    const double sixteenths =
        static_cast<double>(stop.position - before.position) / std::max(1, room.PositionsPerSixteenth);
    double natural = before.bar ? kBarRoom : ValueRoom(sixteenths);
    int least = stop.bar && !before.bar && sixteenths <= 2 ? kFlagRoom : 1;
    // A sign asks for room only where the value leaves too little: the
    // gap before a signed note keeps its value's share of the spread.
    if (stop.isSigned && !stop.bar) least = kSignedRoom;
    if (stop.secondLeft || stop.secondRight || before.secondLeft || before.secondRight)
      least = std::max(least, stop.secondLeft || before.secondRight ? kSecondHeadRoom : kSecondRoom);
    natural += GraceColumns(stop);
    least += GraceColumns(stop);
    stop.natural = natural;
    stop.least = least;
    stop.fewest = 1 + GraceColumns(stop);
    const ForeseenInk ink = InkOf(stop);
    stop.leastTwips = LeastPageRoom(before, inkBefore, stop, ink);
    inkBefore = ink;
    stop.quarters = before.bar ? 0 : sixteenths / 4;
    const std::int64_t beat = std::max(1, room.BeatPositions);
    stop.beatPlace = before.bar ? -1 : (before.position - barStart) % beat;
    const std::int64_t inBar = stop.position - barStart;
    stop.weight = stop.bar ? 3 : inBar % beat == 0 ? 2 : beat % 2 == 0 && inBar % (beat / 2) == 0 ? 1 : 0;
  }
  // The music's common shortest value: the shortest that an eighth of the
  // gaps take at least.
  std::vector<double> times;
  for (const Stop& stop : stops)
    if (stop.quarters > 0) times.push_back(stop.quarters);
  const auto eighth = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 8);
  if (!times.empty()) std::nth_element(times.begin(), eighth, times.end());
  const double shortest = times.empty() ? 0 : *eighth;
  for (Stop& stop : stops) {
    stop.valueTwips = ValueRoomTwips(stop.quarters, shortest);
    stop.wanted = std::max(stop.leastTwips, stop.valueTwips);
  }
}

struct Line {
  std::size_t first = 0, last = 0;
  int start = 0;  // the first stop's column
};

// Where a line that cannot hold the rest of the bar it starts in ends.
// A bar of up to three whole notes (a 4/2 bar of close notes) fills one
// line after another, its tail sharing a line with the bars after it. The
// rest of a longer bar, of many beats (stops `first` to `barEnd`, the
// bar's bar line or the piece's last stop), is shared over as few lines as
// hold it, each ending before a beat where it can, as evenly as the beats
// let it: the line ends where it is full at the latest, before a beat
// where one lies past half its share, else before half a beat, so that a
// beat's notes and their beam stay on one system. `lastFitting(a)`: the
// last stop a line from `a` holds; `room(a, b)`: the room of the stops
// after `a` up to `b`.
template <typename LastFitting, typename Room>
std::size_t BreakInBar(const std::vector<Stop>& stops, std::size_t first, std::size_t barEnd, int positionsPerSixteenth,
                       LastFitting lastFitting, Room room) {
  std::size_t barStart = first;
  while (barStart > 0 && !stops[barStart - 1].bar) --barStart;
  // A line ends where no written value runs on into the next, else where
  // it is full.
  const auto openEnd = [&](std::size_t a, std::size_t full) {
    if (full >= barEnd) return full;
    for (std::size_t e = full + 1; e-- > a + 1;) {
      ++ScanSteps;
      if (!stops[e + 1].heldOver) return e;
    }
    return full;
  };
  if (stops[barEnd].position - stops[barStart].position <=
      static_cast<std::int64_t>(kFilledBarSixteenths) * positionsPerSixteenth)
    return openEnd(first, lastFitting(first));
  // The last stop before a beat that a line from `a` holds, else its last.
  const auto beatEnd = [&](std::size_t a) {
    const std::size_t full = lastFitting(a);
    if (full >= barEnd) return full;
    for (std::size_t e = full + 1; e-- > a;) {
      ++ScanSteps;
      if (stops[e + 1].weight == 2 && !stops[e + 1].heldOver) return e;
    }
    return openEnd(a, full);
  };
  int lines = 1;
  for (std::size_t a = beatEnd(first) + 1; a <= barEnd; a = beatEnd(a) + 1) ++lines;
  const double share = room(first, barEnd) / lines;
  const std::size_t full = lastFitting(first);
  std::size_t chosen = openEnd(first, full);
  int chosenWeight = -1;
  double chosenMiss = 0;
  for (std::size_t e = first; e <= full && e + 1 < barEnd; ++e) {
    ++ScanSteps;
    if (stops[e + 1].heldOver) continue;
    const double taken = room(first, e);
    if (2 * taken < share) continue;
    const int weight = std::min(stops[e + 1].weight, 2);
    const double miss = std::abs(taken - share);
    if (weight > chosenWeight || (weight == chosenWeight && miss < chosenMiss)) {
      chosen = e;
      chosenWeight = weight;
      chosenMiss = miss;
    }
  }
  return chosen;
}

// As many whole bars a line as fit at their natural room; a bar that does
// not fit a line alone is broken over the lines it needs (BreakInBar).
std::vector<Line> BreakLines(const std::vector<Stop>& stops, const StaffLayoutRoom& room) {
  std::vector<Line> lines;
  // The natural room of the stops before each index.
  std::vector<double> natural(stops.size() + 1, 0);
  for (std::size_t i = 0; i < stops.size(); ++i)
    natural[i + 1] = natural[i] + std::max<double>(stops[i].natural, stops[i].least);
  std::size_t first = 0;
  while (first < stops.size()) {
    Line line;
    line.first = first;
    line.start = (lines.empty() ? room.FirstLineLead : 0) + RowStartRoom(stops[first]);
    double end = line.start;
    std::size_t lastBar = stops.size(), lastFitting = first;
    for (std::size_t i = first + 1; i < stops.size(); ++i) {
      ++ScanSteps;
      end += std::max<double>(stops[i].natural, stops[i].least);
      if (end > room.LastColumn) break;
      lastFitting = i;
      if (stops[i].bar) lastBar = i;
    }
    if (lastFitting + 1 == stops.size()) {
      line.last = lastFitting;
    } else if (lastBar != stops.size()) {
      line.last = lastBar;
    } else {
      std::size_t barEnd = lastFitting + 1;
      while (barEnd + 1 < stops.size() && !stops[barEnd].bar) ++barEnd;
      // Summed as the line above is, so that a line from `first` ends alike.
      const auto fitting = [&](std::size_t a) {
        double end = (a == 0 ? room.FirstLineLead : 0) + RowStartRoom(stops[a]);
        std::size_t b = a;
        for (; b < barEnd; ++b) {
          ++ScanSteps;
          end += std::max<double>(stops[b + 1].natural, stops[b + 1].least);
          if (end > room.LastColumn) break;
        }
        return b;
      };
      line.last = BreakInBar(stops, first, barEnd, room.PositionsPerSixteenth, fitting,
                             [&](std::size_t a, std::size_t b) { return natural[b + 1] - natural[a + 1]; });
    }
    lines.push_back(line);
    first = line.last + 1;
  }
  return lines;
}

// Where the page spaces the systems, the lines' bars are chosen for the
// whole piece at once: each line holds whole bars with a column for each
// position and the room that keeps their ink apart, and the room their
// values ask for comes as near the line's width as it can, pressed or
// stretched, over all the lines (the piece's last line less needs to
// fill its row). A bar that does not fit a line alone is broken where the line
// is full.
class PageLines {
 public:
  PageLines(const std::vector<Stop>& stops, const StaffLayoutRoom& room)
      : stops_(stops), room_(room), width_(room.LastColumn * room.ColumnTwips) {
    columns_.assign(stops.size() + 1, 0);
    least_.assign(stops.size() + 1, 0);
    wanted_.assign(stops.size() + 1, 0);
    value_.assign(stops.size() + 1, 0);
    unvalued_.assign(stops.size() + 1, 0);
    for (std::size_t i = 0; i < stops.size(); ++i) {
      columns_[i + 1] = columns_[i] + stops[i].fewest;
      least_[i + 1] = least_[i] + stops[i].leastTwips;
      wanted_[i + 1] = wanted_[i] + stops[i].wanted;
      value_[i + 1] = value_[i] + stops[i].valueTwips;
      unvalued_[i + 1] = unvalued_[i] + (stops[i].valueTwips > 0 ? 0 : stops[i].leastTwips);
    }
  }

  // The lines nearest their room, one by one, unless fewer lines hold the
  // piece with their notes standing comfortably.
  std::vector<Line> Break() const {
    const std::vector<std::size_t> ends = LineEnds();
    std::vector<Line> fewest = Solve(ends, true);
    std::vector<Line> nearest = Solve(ends, false);
    return fewest.size() < nearest.size() ? fewest : nearest;
  }

 private:
  // The lines of least cost, with `fewest` the least cost of the fewest
  // lines of which each but a line of one bar stands comfortably.
  std::vector<Line> Solve(const std::vector<std::size_t>& ends, bool fewest) const {
    // best[k]: the lines ending at ends[k] and their cost; from[k]: the
    // end of the line before (npos for the first line).
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Best {
      std::size_t lines = 0;  // 0 where none end there
      double cost = 0;
      bool Before(const Best& other, bool countFirst) const {
        if (other.lines == 0) return true;
        if (countFirst && lines != other.lines) return lines < other.lines;
        return cost <= other.cost;
      }
    };
    std::vector<Best> best(ends.size());
    std::vector<std::size_t> from(ends.size(), kNone);
    const BarShares shares = fewest ? InkSharesOfBars(ends) : BarShares{};
    for (std::size_t k = 0; k < ends.size(); ++k) {
      // The share of their room the line's values can be pressed to, as the
      // gaps from the line's first stop ask: those of the bars after its
      // first whole, of its first all but the line's opening stop.
      double later = 0;
      for (std::size_t p = k + 1; p-- > 0;) {
        const std::size_t first = p == 0 ? 0 : ends[p - 1] + 1;
        if (p > 0 && best[p - 1].lines == 0) {
          if (fewest) later = std::max(later, shares.whole[p]);
          continue;
        }
        const std::optional<double> cost = Cost(first, ends[k], p == 0);
        if (!cost) break;
        // A longer line is pressed more; a line of one bar stands however
        // pressed.
        if (fewest && p < k &&
            !Comfortable(first, ends[k], p == 0,
                         std::clamp(std::max(later, shares.inner[p]), kLeastFill, kLeastFillCrowded)))
          break;
        if (fewest) later = std::max(later, shares.whole[p]);
        const Best line{(p == 0 ? 0 : best[p - 1].lines) + 1, (p == 0 ? 0 : best[p - 1].cost) + *cost};
        if (line.Before(best[k], fewest)) {
          best[k] = line;
          from[k] = p == 0 ? kNone : p - 1;
        }
        if (p == 0) break;
      }
    }
    std::vector<Line> lines;
    for (std::size_t k = ends.size() - 1; k != kNone; k = from[k]) {
      const std::size_t first = from[k] == kNone ? 0 : ends[from[k]] + 1;
      lines.push_back({first, ends[k], Start(first, from[k] == kNone)});
      if (from[k] == kNone) break;
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
  }

  // The largest share of its value's room a stop's ink needs, in each bar
  // (the stops after ends[b - 1] up to ends[b]): `whole` over all of them,
  // `inner` over all but the bar's first, which opens a line it begins.
  struct BarShares {
    std::vector<double> whole, inner;
  };
  BarShares InkSharesOfBars(const std::vector<std::size_t>& ends) const {
    BarShares shares{std::vector<double>(ends.size(), 0), std::vector<double>(ends.size(), 0)};
    for (std::size_t b = 0; b < ends.size(); ++b) {
      const std::size_t first = b == 0 ? 0 : ends[b - 1] + 1;
      for (std::size_t i = first + 1; i <= ends[b]; ++i) shares.inner[b] = std::max(shares.inner[b], InkShare(stops_[i]));
      shares.whole[b] = std::max(shares.inner[b], InkShare(stops_[first]));
    }
    return shares;
  }

  int Start(std::size_t first, bool firstLine) const {
    return (firstLine ? room_.FirstLineLead : 0) + RowStartRoom(stops_[first]);
  }

  // The stops a line may end at: every bar line and the piece's last
  // stop, and inside a bar too long for a line those that share it over
  // the lines it needs (BreakInBar).
  std::vector<std::size_t> LineEnds() const {
    std::vector<std::size_t> ends;
    std::size_t barStart = 0;
    for (std::size_t i = 0; i < stops_.size(); ++i) {
      if (!stops_[i].bar && i + 1 < stops_.size()) continue;
      std::size_t first = barStart;
      while (!Fits(first, i, first == 0)) {
        const auto fitting = [&](std::size_t a) {
          std::size_t b = a;
          for (; b < i && Fits(a, b + 1, a == 0); ++b) ++ScanSteps;
          return b;
        };
        const std::size_t end =
            BreakInBar(stops_, first, i, room_.PositionsPerSixteenth, fitting,
                       [this](std::size_t a, std::size_t b) { return wanted_[b + 1] - wanted_[a + 1]; });
        ends.push_back(end);
        first = end + 1;
      }
      ends.push_back(i);
      barStart = i + 1;
    }
    return ends;
  }

  bool Fits(std::size_t first, std::size_t last, bool firstLine) const {
    const int start = Start(first, firstLine);
    return start + columns_[last + 1] - columns_[first + 1] <= room_.LastColumn &&
           start * room_.ColumnTwips + least_[last + 1] - least_[first + 1] <= width_;
  }

  // The share of its value's room the stop's ink needs.
  static double InkShare(const Stop& stop) { return stop.valueTwips > 0 ? stop.leastTwips / stop.valueTwips : 0; }

  // Pressed to `share` of the room their values ask for, the line's notes
  // fit its width.
  bool Comfortable(std::size_t first, std::size_t last, bool firstLine, double share) const {
    return Start(first, firstLine) * room_.ColumnTwips + share * (value_[last + 1] - value_[first + 1]) +
               unvalued_[last + 1] - unvalued_[first + 1] <=
           width_;
  }

  double Wanted(std::size_t first, std::size_t last, bool firstLine) const {
    return Start(first, firstLine) * room_.ColumnTwips + wanted_[last + 1] - wanted_[first + 1];
  }

  // How far the room the line's values ask for misses its width; nothing
  // for a line that does not fit.
  std::optional<double> Cost(std::size_t first, std::size_t last, bool firstLine) const {
    if (!Fits(first, last, firstLine)) return std::nullopt;
    double miss = std::log(Wanted(first, last, firstLine) / width_);
    // The piece's last line may stay short, though it rather fills.
    if (last + 1 == stops_.size() && miss < 0) miss /= 2;
    return miss * miss;
  }

  const std::vector<Stop>& stops_;
  const StaffLayoutRoom& room_;
  double width_;
  // Sums over the stops before each index.
  std::vector<int> columns_;
  std::vector<double> least_, wanted_;
  // The room the stops' values ask for, and the least room of the stops
  // after bar lines, which no value asks for.
  std::vector<double> value_, unvalued_;
};

// Shares out the `left` columns a column at a time to the gap the cut
// shortened most, the longer value and then the stronger place in the bar
// first where two are shortened alike, the earlier gap first where they
// are alike in all. Where the gaps shortened most lie within a column of
// one another, clear of the others, and no two differ by a hair, a gap
// given a column falls behind every one of them not yet given one: while
// there are no more columns than such gaps, they take the columns in that
// order, sorted once rather than searched for each column. False, giving
// out nothing, where the shortfalls do not lie so.
bool ShareInOrder(const std::vector<double>& shortfall, const std::vector<double>& natural, const std::vector<int>& weight,
                  int& left, std::vector<int>& widths) {
  // Well clear of the search's tolerance of a millionth of a column.
  constexpr double kApart = 1e-5;
  const std::size_t count = widths.size();
  // Whether the shortfalls lie so is seen from how many gaps are shortened
  // most and the shortfall nearest below theirs; only those gaps are sorted.
  double most = shortfall[0];
  for (std::size_t k = 1; k < count; ++k) most = std::max(most, shortfall[k]);
  const double within = most - 1 + kApart;
  std::size_t first = 0;  // how many gaps are shortened most
  double lowest = most, below = 0;
  bool anyBelow = false;
  for (std::size_t k = 0; k < count; ++k) {
    if (shortfall[k] > within) {
      ++first;
      lowest = std::min(lowest, shortfall[k]);
    } else {
      below = anyBelow ? std::max(below, shortfall[k]) : shortfall[k];
      anyBelow = true;
    }
  }
  ScanSteps += count;
  if (static_cast<std::size_t>(left) > first) return false;
  if (anyBelow && lowest - below <= kApart) return false;
  // Their keys sit together for the sort.
  struct Gap {
    double shortfall, natural;
    int weight;
    std::size_t k;
  };
  thread_local std::vector<Gap> order;
  order.clear();
  for (std::size_t k = 0; k < count; ++k)
    if (shortfall[k] > within) order.push_back({shortfall[k], natural[k], weight[k], k});
  std::sort(order.begin(), order.end(), [](const Gap& a, const Gap& b) {
    if (a.shortfall != b.shortfall) return a.shortfall > b.shortfall;
    if (a.natural != b.natural) return a.natural > b.natural;
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.k < b.k;
  });
  for (std::size_t g = 1; g < first; ++g) {
    const double apart = order[g - 1].shortfall - order[g].shortfall;
    if (apart != 0 && apart <= kApart) return false;
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(left); ++k) ++widths[order[k].k];
  left = 0;
  return true;
}

// Whole columns for the room before each stop of the line after its first,
// adding up to `target`: the natural room scaled until the gaps, none
// below its least, fill the target, and cut to whole columns; what the cut
// leaves goes a column to every gap of a kind (the same natural and least
// room) while it reaches all of them and a longer value keeps no less
// room, the kind the cut shortened most first, and the rest after the bar
// lines, then a column at a time to the gap the cut shortened most.
// The lists are kept from line to line: an import shares the columns of
// thousands of lines.
void ShareColumns(const std::vector<Stop>& stops, const Line& line, int target, std::vector<int>& widths) {
  widths.clear();
  if (line.last == line.first) return;
  const auto gap = [&](std::size_t k) -> const Stop& { return stops[line.first + 1 + k]; };
  const std::size_t count = line.last - line.first;
  // Where the columns cannot give every gap its least room, each keeps the
  // columns it cannot do without, and the page's spacing moves them apart.
  thread_local std::vector<int> leastOf;
  leastOf.assign(count, 0);
  int least = 0;
  for (std::size_t k = 0; k < count; ++k) least += leastOf[k] = gap(k).least;
  if (least > target) {
    least = 0;
    for (std::size_t k = 0; k < count; ++k) least += leastOf[k] = gap(k).fewest;
  }
  target = std::max(target, least);
  const auto filled = [&](double scale) {
    double sum = 0;
    for (std::size_t k = 0; k < count; ++k) sum += std::max<double>(leastOf[k], scale * gap(k).natural);
    return sum;
  };
  // The scale at which the gaps fill the target: the gaps held at their
  // least stay there, the others share what is left by their natural room;
  // a gap that the share would put below its least joins the held ones.
  double low = 0;
  // Bytes rather than bits: the flags are read for every gap of the line
  // in each round.
  thread_local std::vector<char> held;
  held.assign(count, 0);
  for (bool changed = true; changed;) {
    changed = false;
    ScanSteps += count;
    double free = 0, fixed = 0;
    for (std::size_t k = 0; k < count; ++k) (held[k] ? fixed += leastOf[k] : free += gap(k).natural);
    low = free > 0 ? std::max(0.0, (target - fixed) / free) : 0;
    for (std::size_t k = 0; k < count; ++k)
      if (!held[k] && low * gap(k).natural < leastOf[k]) {
        held[k] = 1;
        changed = true;
      }
  }
  if (filled(low) > target + 1e-9) low = 0;
  // The room each gap would have in fractions of a column, and how much the
  // cut to whole columns took from it.
  thread_local std::vector<double> ideal;
  ideal.assign(count, 0);
  int sum = 0;
  for (std::size_t k = 0; k < count; ++k) {
    ideal[k] = std::max<double>(leastOf[k], low * gap(k).natural);
    widths.push_back(std::max(leastOf[k], static_cast<int>(std::floor(ideal[k] + 1e-9))));
    sum += widths.back();
  }
  int left = target - sum;
  const auto shortBy = [&](std::size_t k) { return ideal[k] - widths[k]; };
  // The gaps by kind, the kinds in rising order, each kind's gaps in
  // their order on the line.
  using Kind = std::pair<long long, int>;
  thread_local std::vector<std::pair<Kind, std::size_t>> byKind;
  byKind.clear();
  // Most gaps of a line share a few natural rooms: the last one's rounding
  // is kept.
  thread_local double lastNatural = -1;
  thread_local long long lastRounded = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (gap(k).natural != lastNatural) {
      lastNatural = gap(k).natural;
      lastRounded = std::llround(lastNatural * 1000);
    }
    byKind.push_back({{lastRounded, leastOf[k]}, k});
  }
  std::sort(byKind.begin(), byKind.end());
  struct Members {
    std::size_t begin, end;  // of byKind
    std::size_t front() const { return byKind[begin].second; }
    std::size_t size() const { return end - begin; }
  };
  thread_local std::vector<Members> order;
  order.clear();
  for (std::size_t b = 0; b < count;) {
    std::size_t e = b + 1;
    while (e < count && byKind[e].first == byKind[b].first) ++e;
    order.push_back({b, e});
    b = e;
  }
  // The narrowest room of the gaps whose values are longer than `natural`.
  const auto longerRoom = [&](double natural) {
    int narrowest = target;
    ScanSteps += count;
    for (std::size_t k = 0; k < count; ++k)
      if (gap(k).natural > natural) narrowest = std::min(narrowest, widths[k]);
    return narrowest;
  };
  // Heads a column apart get apart before anything else; then the kind the
  // cut shortened most, the longer value where two are shortened alike.
  for (bool grew = true; grew && left > 0;) {
    grew = false;
    ScanSteps += order.size();
    std::stable_sort(order.begin(), order.end(), [&](const Members& a, const Members& b) {
      const std::size_t ka = a.front(), kb = b.front();
      if ((widths[ka] == 1) != (widths[kb] == 1)) return widths[ka] == 1;
      if (std::abs(shortBy(ka) - shortBy(kb)) > 1e-6) return shortBy(ka) > shortBy(kb);
      return gap(ka).natural > gap(kb).natural;
    });
    for (const Members& members : order) {
      // A column more must bring the kind nearer its room.
      if (static_cast<int>(members.size()) > left || shortBy(members.front()) <= 0.5) continue;
      int widest = 0;
      for (std::size_t m = members.begin; m < members.end; ++m) widest = std::max(widest, widths[byKind[m].second]);
      if (widest + 1 > longerRoom(gap(members.front()).natural)) continue;
      for (std::size_t m = members.begin; m < members.end; ++m) ++widths[byKind[m].second];
      left -= static_cast<int>(members.size());
      grew = true;
      break;
    }
  }
  // The rest after the bar lines, two columns each at most, then a column
  // at a time to the gap the cut shortened most; where two are shortened
  // alike, the longer value, then the one ending on the stronger place in
  // the bar, so that notes of one value in a beat alternate rather than
  // crowd its end.
  for (int round = 0; round < 2 && left > 0; ++round)
    for (std::size_t k = 0; k < count && left > 0; ++k)
      if (gap(k).beatPlace < 0) {
        ++widths[k];
        --left;
      }
  // Each column looks at every gap: what the cut took from each, its
  // natural room and its place in the bar are read from lists of their own.
  thread_local std::vector<double> shortfall, natural;
  thread_local std::vector<int> weight;
  if (left > 0) {
    shortfall.resize(count);
    natural.resize(count);
    weight.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      shortfall[k] = shortBy(k);
      natural[k] = gap(k).natural;
      weight[k] = gap(k).weight;
    }
  }
  if (left > 0 && static_cast<std::size_t>(left) <= count && ShareInOrder(shortfall, natural, weight, left, widths))
    return;
  for (; left > 0; --left) {
    ScanSteps += count;
    std::size_t most = 0;
    for (std::size_t k = 1; k < count; ++k) {
      const double more = shortfall[k] - shortfall[most];
      if (more > 1e-6 || (more > -1e-6 && (natural[k] > natural[most] ||
                                           (natural[k] == natural[most] && weight[k] > weight[most]))))
        most = k;
    }
    ++widths[most];
    shortfall[most] = shortBy(most);
  }
}

}  // namespace

std::vector<ImportColumnStop> LayOutStaffImport(const std::vector<StaffLayoutEvent>& events,
                                                const StaffLayoutRoom& room) {
  std::vector<Stop> stops = MergeEvents(events);
  MeasureRoom(stops, room);
  const std::vector<Line> lines = room.SpacedOnPage ? PageLines(stops, room).Break() : BreakLines(stops, room);
  std::vector<ImportColumnStop> placed;
  placed.reserve(stops.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    // The piece's last line is spread only where it fills most of the row.
    double filled = line.start;
    for (std::size_t i = line.first + 1; i <= line.last; ++i)
      filled += room.SpacedOnPage ? stops[i].wanted / room.ColumnTwips : std::max<double>(stops[i].natural, stops[i].least);
    int target = room.LastColumn;
    if (n + 1 == lines.size() && filled < kSpreadLastLine * room.LastColumn) {
      // Unspread, each gap takes its natural room to the nearest column.
      target = line.start;
      for (std::size_t i = line.first + 1; i <= line.last; ++i)
        target += std::max(stops[i].least, static_cast<int>(std::lround(stops[i].natural)));
      target = std::min(room.LastColumn, target);
    }
    thread_local std::vector<int> widths;
    ShareColumns(stops, line, target - line.start, widths);
    int column = line.start;
    placed.push_back({stops[line.first].position, static_cast<std::int32_t>(n), column});
    for (std::size_t i = line.first + 1; i <= line.last; ++i) {
      column += widths[i - line.first - 1];
      placed.push_back({stops[i].position, static_cast<std::int32_t>(n), column});
    }
  }
  return placed;
}

}  // namespace lor
