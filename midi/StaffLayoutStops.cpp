// The stops of the staff import's layout: every voice's events merged
// into a stop for each position, and the room each stop asks for after
// the one before it, in columns and on the page.
#include "midi/StaffLayoutStops.h"

#include <algorithm>
#include <cmath>

#include "core/ScanSteps.h"
#include "render/staff/StaffSpacing.h"

namespace lor::staff_layout {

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
// Twips a grace note takes before its note.
constexpr double kGraceRoom = 110;

double ValueRoom(double sixteenths) {
  // An import asks for the room of a few lengths many thousand times.
  thread_local double lastSixteenths = -1, lastRoom = 0;
  if (sixteenths != lastSixteenths) {
    lastSixteenths = sixteenths;
    lastRoom = std::max(1.0, kSixteenthRoom * std::pow(sixteenths, kRoomGrowth));
  }
  return lastRoom;
}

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

}  // namespace

std::vector<Stop> MeasuredStops(const std::vector<StaffLayoutEvent>& events, const StaffLayoutRoom& room) {
  std::vector<Stop> stops = MergeEvents(events);
  MeasureRoom(stops, room);
  return stops;
}

}  // namespace lor::staff_layout
