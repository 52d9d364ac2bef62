// The columns of a line of the staff import's layout: the room before
// each stop, scaled from the room its value asks for, cut to whole columns
// that fill the line, and what the cut leaves shared out.
#include <algorithm>
#include <cmath>

#include "core/ScanSteps.h"
#include "midi/StaffLayoutStops.h"

namespace lor::staff_layout {

namespace {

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

}  // namespace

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

}  // namespace lor::staff_layout
