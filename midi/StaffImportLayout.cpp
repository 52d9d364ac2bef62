#include "midi/StaffImportLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
// The piece's last line is spread over the row only when its own room
// fills this share of it.
constexpr double kSpreadLastLine = 0.7;

struct Stop {
  std::int64_t position = 0;
  bool bar = false;
  bool isSigned = false;
  int graces = 0;
  bool graceSigned = false;
  // The room before the stop, from the stop before it: as its values ask,
  // and at least.
  double natural = 0;
  int least = 1;
  // Where in its beat the room before the stop begins (-1 at a bar line).
  std::int64_t beatPlace = -1;
  // How strong a place in the bar the stop stands on: 3 a bar line, 2 a
  // beat, 1 half a beat, 0 elsewhere.
  int weight = 0;
};

double ValueRoom(double sixteenths) { return std::max(1.0, kSixteenthRoom * std::pow(sixteenths, kRoomGrowth)); }

// Columns the stop's grace notes take before it.
int GraceColumns(const Stop& stop) { return stop.graces + (stop.graces > 0 && stop.graceSigned ? 1 : 0); }

// The room a line's first stop keeps after the row's start: its sign and
// its grace notes.
int RowStartRoom(const Stop& stop) { return (stop.isSigned ? 1 : 0) + GraceColumns(stop); }

std::vector<Stop> MergeEvents(const std::vector<StaffLayoutEvent>& events) {
  std::map<std::int64_t, Stop> byPosition;
  for (const StaffLayoutEvent& e : events) {
    Stop& stop = byPosition[e.Position];
    stop.position = e.Position;
    stop.bar = stop.bar || e.Bar;
    stop.isSigned = stop.isSigned || e.Signed;
    stop.graces = std::max(stop.graces, e.Graces);
    stop.graceSigned = stop.graceSigned || e.GraceSigned;
  }
  std::vector<Stop> stops;
  stops.reserve(byPosition.size());
  for (auto& [position, stop] : byPosition) stops.push_back(stop);
  return stops;
}

void MeasureRoom(std::vector<Stop>& stops, const StaffLayoutRoom& room) {
  std::int64_t barStart = 0;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const Stop& before = stops[i - 1];
    if (before.bar) barStart = before.position + room.PositionsPerSixteenth;
    Stop& stop = stops[i];
    const double sixteenths =
        static_cast<double>(stop.position - before.position) / std::max(1, room.PositionsPerSixteenth);
    double natural = before.bar ? kBarRoom : ValueRoom(sixteenths);
    int least = stop.bar && !before.bar && sixteenths <= 2 ? kFlagRoom : 1;
    if (stop.isSigned && !stop.bar) {
      natural = std::max<double>(natural, kSignedRoom);
      least = kSignedRoom;
    }
    natural += GraceColumns(stop);
    least += GraceColumns(stop);
    stop.natural = natural;
    stop.least = least;
    const std::int64_t beat = std::max(1, room.BeatPositions);
    stop.beatPlace = before.bar ? -1 : (before.position - barStart) % beat;
    const std::int64_t inBar = stop.position - barStart;
    stop.weight = stop.bar ? 3 : inBar % beat == 0 ? 2 : beat % 2 == 0 && inBar % (beat / 2) == 0 ? 1 : 0;
  }
}

struct Line {
  std::size_t first = 0, last = 0;
  int start = 0;  // the first stop's column
};

// As many whole bars a line as fit at their natural room; a bar that does
// not fit a line alone is broken where the line is full.
std::vector<Line> BreakLines(const std::vector<Stop>& stops, const StaffLayoutRoom& room) {
  std::vector<Line> lines;
  std::size_t first = 0;
  while (first < stops.size()) {
    Line line;
    line.first = first;
    line.start = (lines.empty() ? room.FirstLineLead : 0) + RowStartRoom(stops[first]);
    double end = line.start;
    std::size_t lastBar = stops.size(), lastFitting = first;
    for (std::size_t i = first + 1; i < stops.size(); ++i) {
      end += stops[i].natural;
      if (end > room.LastColumn) break;
      lastFitting = i;
      if (stops[i].bar) lastBar = i;
    }
    line.last = lastFitting + 1 == stops.size() ? lastFitting : lastBar != stops.size() ? lastBar : lastFitting;
    lines.push_back(line);
    first = line.last + 1;
  }
  return lines;
}

// Whole columns for the room before each stop of the line after its first,
// adding up to `target`: the natural room scaled and cut to whole columns,
// never below the least; what is left goes a column to every gap of a kind
// (the same natural room at the same place in the beat) while it reaches
// all of them and a longer value keeps no less room, and the rest after
// the bar lines, then a column at a time where room is shortest for the
// value.
std::vector<int> ShareColumns(const std::vector<Stop>& stops, const Line& line, int target) {
  std::vector<int> widths;
  if (line.last == line.first) return widths;
  double natural = 0;
  int least = 0;
  for (std::size_t i = line.first + 1; i <= line.last; ++i) {
    natural += stops[i].natural;
    least += stops[i].least;
  }
  target = std::max(target, least);
  double scale = natural > 0 ? target / natural : 1;
  auto cut = [&](double s) {
    widths.clear();
    int sum = 0;
    for (std::size_t i = line.first + 1; i <= line.last; ++i) {
      widths.push_back(std::max(stops[i].least, static_cast<int>(std::floor(s * stops[i].natural + 1e-9))));
      sum += widths.back();
    }
    return sum;
  };
  int sum = cut(scale);
  while (sum > target) sum = cut(scale *= 0.97);
  int left = target - sum;
  // The kinds of gaps, by their natural room, place in the beat and least
  // room.
  using Kind = std::tuple<long long, std::int64_t, int>;
  std::map<Kind, std::vector<std::size_t>> kinds;
  for (std::size_t k = 0; k < widths.size(); ++k) {
    const Stop& stop = stops[line.first + 1 + k];
    kinds[{std::llround(stop.natural * 1000), stop.beatPlace, stop.least}].push_back(k);
  }
  // The narrowest kinds come first, so that heads a column apart get apart
  // before anything else; then the longest values, so that a longer value
  // never gets less room than a shorter one; among kinds of one value the
  // one ending on the stronger place in the bar, so that notes of one value
  // in a beat alternate rather than crowd its end.
  struct Claim {
    double natural;
    int weight;
    const std::vector<std::size_t>* members;
  };
  std::vector<Claim> order;
  for (const auto& [kind, members] : kinds) {
    const Stop& sample = stops[line.first + 1 + members.front()];
    order.push_back({sample.natural, sample.weight, &members});
  }
  // The narrowest room of the gaps whose values are longer than `natural`.
  auto longerRoom = [&](double natural) {
    int narrowest = target;
    for (std::size_t k = 0; k < widths.size(); ++k)
      if (stops[line.first + 1 + k].natural > natural) narrowest = std::min(narrowest, widths[k]);
    return narrowest;
  };
  for (bool grew = true; grew && left > 0;) {
    grew = false;
    std::stable_sort(order.begin(), order.end(), [&](const Claim& a, const Claim& b) {
      const int wa = widths[a.members->front()], wb = widths[b.members->front()];
      if ((wa == 1) != (wb == 1)) return wa == 1;
      return a.natural != b.natural ? a.natural > b.natural : a.weight > b.weight;
    });
    for (const Claim& claim : order) {
      if (static_cast<int>(claim.members->size()) > left) continue;
      int widest = 0;
      for (const std::size_t k : *claim.members) widest = std::max(widest, widths[k]);
      if (widest + 1 > longerRoom(claim.natural)) continue;
      for (const std::size_t k : *claim.members) ++widths[k];
      left -= static_cast<int>(claim.members->size());
      grew = true;
      break;
    }
  }
  // The rest after the bar lines, two columns each at most, then a column
  // at a time to the gap with the least room for its value, the longer
  // value first where two have as little: a shorter value then never
  // passes a longer one.
  for (int round = 0; round < 2 && left > 0; ++round)
    for (std::size_t k = 0; k < widths.size() && left > 0; ++k)
      if (stops[line.first + 1 + k].beatPlace < 0) {
        ++widths[k];
        --left;
      }
  for (; left > 0; --left) {
    std::size_t most = 0;
    for (std::size_t k = 1; k < widths.size(); ++k) {
      const double a = widths[k] * stops[line.first + 1 + most].natural;
      const double b = widths[most] * stops[line.first + 1 + k].natural;
      if (a < b || (a == b && stops[line.first + 1 + k].natural > stops[line.first + 1 + most].natural)) most = k;
    }
    ++widths[most];
  }
  return widths;
}

}  // namespace

std::vector<ImportColumnStop> LayOutStaffImport(const std::vector<StaffLayoutEvent>& events,
                                                const StaffLayoutRoom& room) {
  std::vector<Stop> stops = MergeEvents(events);
  MeasureRoom(stops, room);
  const std::vector<Line> lines = BreakLines(stops, room);
  std::vector<ImportColumnStop> placed;
  placed.reserve(stops.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    double natural = line.start;
    for (std::size_t i = line.first + 1; i <= line.last; ++i) natural += stops[i].natural;
    int target = room.LastColumn;
    if (n + 1 == lines.size() && natural < kSpreadLastLine * room.LastColumn) {
      // Unspread, each gap takes its natural room to the nearest column.
      target = line.start;
      for (std::size_t i = line.first + 1; i <= line.last; ++i)
        target += std::max(stops[i].least, static_cast<int>(std::lround(stops[i].natural)));
      target = std::min(room.LastColumn, target);
    }
    const std::vector<int> widths = ShareColumns(stops, line, target - line.start);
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
