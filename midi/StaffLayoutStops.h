// The staff import's column layout in its parts (midi/StaffImportLayout.h):
// the stops every voice writes at, merged and measured; the lines they are
// broken into; the whole columns each line's gaps take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/StaffImportLayout.h"

namespace lor::staff_layout {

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

// Columns the stop's grace notes take before it.
inline int GraceColumns(const Stop& stop) { return stop.graces + (stop.graces > 0 && stop.graceSigned ? 1 : 0); }

// The room a line's first stop keeps after the row's start: its sign and
// its grace notes.
inline int RowStartRoom(const Stop& stop) { return (stop.isSigned ? 1 : 0) + GraceColumns(stop); }

struct Line {
  std::size_t first = 0, last = 0;
  int start = 0;  // the first stop's column
};

// The stops of every voice's events, one for each position, with the room
// each asks for before it.
std::vector<Stop> MeasuredStops(const std::vector<StaffLayoutEvent>& events, const StaffLayoutRoom& room);

// The lines the stops are broken into: where the page spaces the systems,
// chosen for the whole piece at once; else as many whole bars a line as fit.
std::vector<Line> BreakStaffLines(const std::vector<Stop>& stops, const StaffLayoutRoom& room);

// Whole columns for the room before each stop of the line after its first,
// adding up to `target`.
void ShareColumns(const std::vector<Stop>& stops, const Line& line, int target, std::vector<int>& widths);

}  // namespace lor::staff_layout
