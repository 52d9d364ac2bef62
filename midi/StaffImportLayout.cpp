#include "midi/StaffImportLayout.h"

#include <algorithm>
#include <cmath>

#include "midi/StaffLayoutStops.h"

namespace lor {

namespace {

// The piece's last line is spread over the row only when its own room
// fills this share of it.
constexpr double kSpreadLastLine = 0.7;

}  // namespace

std::vector<ImportColumnStop> LayOutStaffImport(const std::vector<StaffLayoutEvent>& events,
                                                const StaffLayoutRoom& room) {
  const std::vector<staff_layout::Stop> stops = staff_layout::MeasuredStops(events, room);
  const std::vector<staff_layout::Line> lines = staff_layout::BreakStaffLines(stops, room);
  std::vector<ImportColumnStop> placed;
  placed.reserve(stops.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const staff_layout::Line& line = lines[n];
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
    staff_layout::ShareColumns(stops, line, target - line.start, widths);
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
