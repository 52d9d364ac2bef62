// The lines of the staff import's layout: which stops each system holds,
// whole bars where they fit, and a bar too crowded for one system broken
// where no written value runs on into the next.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/ScanSteps.h"
#include "midi/StaffLayoutStops.h"

namespace lor::staff_layout {

namespace {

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
        // The shortest line ending there, all LineEnds leaves of a stop
        // wider than a row, stands however it overruns: without it no
        // lines would hold the piece at all.
        const std::optional<double> cost = p == k ? Miss(first, ends[k], p == 0) : Cost(first, ends[k], p == 0);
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

  // The miss of a line that fits; nothing for one that does not.
  std::optional<double> Cost(std::size_t first, std::size_t last, bool firstLine) const {
    if (!Fits(first, last, firstLine)) return std::nullopt;
    return Miss(first, last, firstLine);
  }

  // How far the room the line's values ask for misses its width.
  double Miss(std::size_t first, std::size_t last, bool firstLine) const {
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

}  // namespace

std::vector<Line> BreakStaffLines(const std::vector<Stop>& stops, const StaffLayoutRoom& room) {
  return room.SpacedOnPage ? PageLines(stops, room).Break() : BreakLines(stops, room);
}

}  // namespace lor::staff_layout
