#include "lorstaff/render/SystemSpacing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lorstaff/render/Coordinates.h"
#include "marks/ArcTag.h"
#include "marks/BarDurationCount.h"
#include "marks/TupletCount.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/BarRoom.h"
#include "render/staff/ColumnInk.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffSpacing.h"

namespace lor::lorstaff {

namespace {

// Voice modes that keep their own time on a row: free, lower, upper, and
// the notes shared by both.
constexpr std::array<int, 4> kTimedModes{voice_mode::kFree, voice_mode::kLower, voice_mode::kUpper, voice_mode::kBoth};
constexpr int kNoSlot = kSlotLastMusic + 1;
// A gap this much narrower than its least room (twips) is too narrow.
constexpr double kTolerance = 0.5;
// Twips a note's room may fall short of a shorter note's before the
// system is spaced anew: a screen pixel.
constexpr double kOrderTolerance = 15;

// One column of a system that holds notes, rests or a bar line.
struct Event {
  int column = 0;
  bool bar = false;    // a bar line and nothing else
  BarReach figure;     // how far the bar line's figure reaches
  bool timed = false;  // a note or rest that takes time (not only grace notes)
  double onset = 0;    // quarters from the system's start
  ColumnReach reach;                 // over the system
  std::vector<ColumnReach> staves;  // on each staff of the system
};

bool BarAt(int column, int row) {
  return ScoreGrid.InRange(column, kSlotBarLine, row) && EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode);
}

// The reach of the widest bar figure of the column on the system's rows.
BarReach BarFigureAt(int column, int first, int last) {
  BarReach widest;
  for (int r = first; r <= last; ++r) {
    if (!BarAt(column, r)) continue;
    const BarReach reach = BarFigureReach(ShownBarCode(ScoreGrid.Get(column, kSlotBarLine, r).SymbolCode, column, r));
    widest.left = std::max(widest.left, reach.left);
    widest.right = std::max(widest.right, reach.right);
  }
  return widest;
}

// Calls visit(cell, slot) for each staff note or rest of the column.
template <class Visit>
void ForEachNote(int column, int row, Visit visit) {
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row) || ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0)
    return;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    if (!ScoreGrid.LineStored(s, row)) continue;
    const ScoreCell& cell = ScoreGrid.Get(column, s, row);
    if (cell.SymbolCode == kCodeStaffNote) visit(cell, s);
  }
}

std::vector<Event> SystemEvents(int first, int last) {
  std::vector<Event> events;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
    Event e;
    e.column = c;
    bool notes = false, bar = false;
    for (int r = first; r <= last; ++r) {
      bar = bar || BarAt(c, r);
      ForEachNote(c, r, [&](const ScoreCell& cell, int) {
        notes = true;
        e.timed = e.timed || cell.VoiceMode != voice_mode::kGrace;
      });
    }
    if (!notes && !bar) continue;
    e.bar = bar && !notes;
    if (e.bar) e.figure = BarFigureAt(c, first, last);
    for (int r = first; r <= last; ++r) {
      e.staves.push_back(StaffColumnReach(c, r));
      WidenReach(e.reach, e.staves.back());
    }
    events.push_back(e);
  }
  return events;
}

// Where each column of the system starts in time, in quarters from the
// system's start. Each voice mode of each row keeps its own time from note
// to note (a tuplet's notes in its time), and a column starts when the
// latest of the modes it holds is free. A mode that comes to a column
// later than the others there has a gap before it (where a note was
// deleted, or a short bar), so it takes the column's time: the gap never
// pulls its later notes back into its neighbours. A bar line brings every
// mode of the system to the latest. Grace notes take the time of the note
// after them; times never go back.
void FindOnsets(std::vector<Event>& events, int first, int last) {
  const std::size_t rows = static_cast<std::size_t>(last - first + 1);
  std::vector<std::vector<TupletSpan>> tuplets(rows);
  for (std::size_t r = 0; r < rows; ++r)
    tuplets[r] = ArcTupletsBetween(FirstNoteColumn, ColumnCount, first + static_cast<int>(r),
                                   [](std::int16_t code) { return code == kCodeStaffNote; });
  std::vector<TupletTime> inTuplet;
  for (const std::vector<TupletSpan>& spans : tuplets) inTuplet.emplace_back(spans);
  std::vector<std::array<double, kTimedModes.size()>> time(rows);
  double before = 0;
  for (Event& e : events) {
    double onset = before;
    bool bar = false;
    for (int r = first; r <= last; ++r) bar = bar || BarAt(e.column, r);
    if (bar) {
      for (const auto& modes : time) onset = std::max(onset, *std::max_element(modes.begin(), modes.end()));
      for (auto& modes : time) modes.fill(onset);
    }
    // The top note of each voice mode's chord gives its value.
    std::vector<std::array<int, kTimedModes.size()>> top(rows);
    for (std::size_t r = 0; r < rows; ++r) {
      top[r].fill(kNoSlot);
      ForEachNote(e.column, first + static_cast<int>(r), [&](const ScoreCell& cell, int slot) {
        const auto m = std::find(kTimedModes.begin(), kTimedModes.end(), cell.VoiceMode);
        if (m == kTimedModes.end()) return;
        int& held = top[r][static_cast<std::size_t>(m - kTimedModes.begin())];
        if (held == kNoSlot) {
          held = slot;
          onset = std::max(onset, time[r][static_cast<std::size_t>(m - kTimedModes.begin())]);
        }
      });
    }
    for (std::size_t r = 0; r < rows; ++r)
      for (std::size_t m = 0; m < kTimedModes.size(); ++m) {
        if (top[r][m] == kNoSlot) continue;
        double quarters = 4 * StaffNoteWholeNotes(e.column, top[r][m], first + static_cast<int>(r));
        if (const TupletSpan* tuplet = inTuplet[r].At(e.column)) {
          const TupletRatio ratio = TupletRatioOf(tuplet->count);
          if (ratio.numerator != 0) quarters = quarters * ratio.numerator / ratio.denominator;
        }
        time[r][m] = onset + quarters;
      }
    e.onset = before = onset;
  }
  for (std::size_t i = events.size(); i-- > 0;)
    if (!events[i].timed && !events[i].bar && i + 1 < events.size()) events[i].onset = events[i + 1].onset;
  for (std::size_t i = 1; i < events.size(); ++i) events[i].onset = std::max(events[i].onset, events[i - 1].onset);
}

// True when a note of the column is tied to a note at its slot in the
// column `to`.
bool TiedTo(int column, int to, int first, int last) {
  for (int r = first; r <= last; ++r) {
    bool tied = false;
    ForEachNote(to, r, [&](const ScoreCell& cell, int slot) {
      if (!HasArcTag(cell.CellText, kTieTail) || !ScoreGrid.InRange(column, slot, r)) return;
      const ScoreCell& before = ScoreGrid.Get(column, slot, r);
      tied = tied || (before.SymbolCode == kCodeStaffNote &&
                      (HasArcTag(before.CellText, kTieHead) || HasArcTag(before.CellText, kTieTail)));
    });
    if (tied) return true;
  }
  return false;
}

// The least room from a to b; with `extras` false, as if b's notes had no
// accidentals and a's no flags. Between two notes the ink of each staff keeps apart from
// the ink of the same staff (a dot on one staff does not meet a head on
// another), and their heads on any staves keep apart. A bar line keeps its
// room from the ink beside it also where its figure is wider than a line:
// a repeat's dots and thick line, a double bar's second line.
double LeastGap(const Event& a, const Event& b, int first, int last, bool extras = true) {
  const auto leftOf = [extras](const ColumnReach& reach) { return extras ? reach.left : reach.headsLeft; };
  const auto rightOf = [extras](const ColumnReach& reach) { return extras ? reach.right : reach.unflaggedRight; };
  if (a.bar && b.bar)
    return std::max(LeastRoomBetween(true, true, 0, 0), a.figure.right + kSpacingStaffSpace + b.figure.left);
  const double line = BarFigureReach(kCodeBarLine).right;
  if (a.bar) return LeastRoomBetween(true, false, 0, leftOf(b.reach)) + a.figure.right - line;
  if (b.bar) return LeastRoomBetween(false, true, rightOf(a.reach), 0) + b.figure.left;
  double least = LeastRoomBetween(false, false, a.reach.headsRight, b.reach.headsLeft);
  for (std::size_t r = 0; r < a.staves.size(); ++r)
    if (a.staves[r].any && b.staves[r].any)
      least = std::max(least, rightOf(a.staves[r]) + kInkClearance + leftOf(b.staves[r]));
  return TiedTo(a.column, b.column, first, last) ? std::max(least, kTiedHeadsApart) : least;
}

// The gaps that fill `span`. Every value has one room in the system: the
// room of its value at one scale, and no less than the least any gap of
// that value or a shorter one needs for its ink, the accidentals of the
// next notes and the flags aside; so equal values stand equally far apart
// and a longer value never has less room than a shorter. A gap whose
// accidentals or flag ask for more has its least. Where that passes the span, the rooms of the
// values shrink alike towards the leasts, and where the leasts alone pass
// it, each gives up the same share.
std::vector<double> ShareSpan(const std::vector<double>& values, const std::vector<double>& least,
                              const std::vector<double>& plain, double span) {
  const std::size_t n = values.size();
  double shortest = 0;
  for (const double v : values)
    if (v > 0 && (shortest == 0 || v < shortest)) shortest = v;
  std::vector<double> room(n), floor(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) room[i] = ValueRoomTwips(values[i], shortest);
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  double widest = 0;
  for (std::size_t k = 0; k < n;) {
    std::size_t end = k;
    while (end < n && values[order[end]] == values[order[k]]) {
      if (values[order[end]] > 0) widest = std::max(widest, plain[order[end]]);
      ++end;
    }
    for (std::size_t j = k; j < end; ++j)
      if (values[order[j]] > 0) floor[order[j]] = widest;
    k = end;
  }
  // Below 1 the scale shrinks the values' least rooms, above 1 it grows
  // their rooms.
  const auto gapAt = [&](std::size_t i, double scale) {
    return std::max(least[i], scale < 1 ? scale * floor[i] : std::max(floor[i], (scale - 1) * room[i]));
  };
  const auto filled = [&](double scale) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += gapAt(i, scale);
    return sum;
  };
  std::vector<double> gaps(n);
  double leasts = 0;
  for (const double l : least) leasts += l;
  if (leasts > span) {
    for (std::size_t i = 0; i < n; ++i) gaps[i] = least[i] * span / leasts;
    return gaps;
  }
  const bool timed = std::any_of(room.begin(), room.end(), [](double r) { return r > 0; });
  double low = 0, high = 2;
  while (timed && filled(high) < span) high *= 2;
  for (int k = 0; timed && k < 60; ++k) {
    const double mid = (low + high) / 2;
    (filled(mid) < span ? low : high) = mid;
  }
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += gaps[i] = gapAt(i, timed ? high : 1);
  // Without values to share it, what is left goes to every gap alike.
  if (!timed)
    for (double& g : gaps) g += (span - sum) / static_cast<double>(n);
  return gaps;
}

// A note's room: how long it takes, how wide it is on the columns, and
// whether accidentals after it or its flag widen it.
struct Room {
  double value = 0, width = 0;
  bool widened = false;
};

// True when the columns give a note less room than a note of the same or
// a shorter value has (rooms before a bar line, and rooms widened for
// accidentals or a flag, aside).
bool OutOfOrder(std::vector<Room> rooms) {
  std::sort(rooms.begin(), rooms.end(), [](const Room& a, const Room& b) { return a.value < b.value; });
  double widest = 0;
  for (std::size_t k = 0; k < rooms.size();) {
    std::size_t end = k;
    for (; end < rooms.size() && rooms[end].value == rooms[k].value; ++end)
      if (!rooms[end].widened) widest = std::max(widest, rooms[end].width);
    for (std::size_t j = k; j < end; ++j)
      if (rooms[j].width < widest - kOrderTolerance) return true;
    k = end;
  }
  return false;
}

// The rooms of the system's notes on the columns: between neighbouring
// events, and on each staff from a note to the staff's next event.
std::vector<Room> GridRooms(const std::vector<Event>& events, const std::vector<double>& grid,
                            const std::vector<double>& least, const std::vector<double>& plain) {
  std::vector<Room> rooms;
  const auto add = [&](std::size_t from, std::size_t to) {
    if (events[to].bar || events[to].onset <= events[from].onset) return;
    double width = 0;
    for (std::size_t i = from; i < to; ++i) width += grid[i];
    rooms.push_back({events[to].onset - events[from].onset, width, least[to - 1] > plain[to - 1] + kTolerance});
  };
  for (std::size_t i = 0; i + 1 < events.size(); ++i) add(i, i + 1);
  for (std::size_t r = 0; r < events.front().staves.size(); ++r) {
    std::size_t before = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (!events[i].bar && !events[i].staves[r].any) continue;
      if (before < events.size() && before + 1 < i && !events[before].bar) add(before, i);
      before = i;
    }
  }
  return rooms;
}

void WriteShifts(int first, int last, const std::vector<double>& shifts) {
  for (int r = first; r <= last; ++r)
    for (int c = FirstNoteColumn; c <= ColumnCount; ++c) {
      if (!ScoreGrid.InRange(c, kSlotOccupancy, r)) continue;
      const auto shift = static_cast<float>(shifts[static_cast<std::size_t>(c - FirstNoteColumn)]);
      if (shift == 0 && (!ScoreGrid.LineStored(kSlotOccupancy, r) || ScoreGrid.Get(c, kSlotOccupancy, r).ColumnOffsetX == 0))
        continue;
      ScoreGrid.At(c, kSlotOccupancy, r).ColumnOffsetX = shift;
    }
}

}  // namespace

float ColumnShift(std::int32_t column, std::int32_t row) {
  if (!DrawingPages() || LyricEntryLayout != 0 || !ScoreGrid.InRange(column, kSlotOccupancy, row)) return 0;
  return ScoreGrid.Get(column, kSlotOccupancy, row).ColumnOffsetX;
}

void SpaceSystem(std::int32_t row) {
  // On a sheet turned in the printer dialog the system is spaced as on the
  // layout's paper; its columns, wider alike, carry the notes across.
  const LayoutPaperWidthScope layoutPaper;
  const int first = VoicesPerSystem() * (row / VoicesPerSystem());
  const int last = std::min(first + VoicesPerSystem() - 1, ScoreGrid.RowHi());
  std::vector<double> shifts(static_cast<std::size_t>(ColumnCount - FirstNoteColumn + 1), 0.0);
  bool staves = first <= last;
  for (int r = first; r <= last; ++r) staves = staves && IsStaffLine(r) != 0;
  std::vector<Event> events = staves ? SystemEvents(first, last) : std::vector<Event>{};
  // The music: from the first event to the bar line after the last note
  // (the empty bars after it keep their columns).
  std::size_t end = 0;
  for (std::size_t i = 0; i < events.size(); ++i)
    if (!events[i].bar) end = i;
  while (end + 1 < events.size() && !events[end].bar) ++end;
  events.resize(std::min(events.size(), end + 1));
  if (events.size() < 2) {
    WriteShifts(first, last, shifts);
    return;
  }
  FindOnsets(events, first, last);
  const std::size_t gaps = events.size() - 1;
  std::vector<double> values(gaps), least(gaps), plain(gaps), grid(gaps);
  bool crowded = false;
  const auto x = [first](int column) { return UnspacedColumnX(column, first); };
  for (std::size_t i = 0; i < gaps; ++i) {
    values[i] = events[i + 1].onset - events[i].onset;
    least[i] = LeastGap(events[i], events[i + 1], first, last);
    plain[i] = LeastGap(events[i], events[i + 1], first, last, false);
    grid[i] = x(events[i + 1].column) - x(events[i].column);
    crowded = crowded || grid[i] < least[i] - kTolerance;
  }
  if (crowded || OutOfOrder(GridRooms(events, grid, least, plain))) {
    const std::vector<double> widths =
        ShareSpan(values, least, plain, x(events.back().column) - x(events.front().column));
    const double pitch = x(FirstNoteColumn + 1) - x(FirstNoteColumn);
    std::vector<double> at(events.size(), x(events.front().column));
    for (std::size_t i = 0; i < gaps; ++i) at[i + 1] = at[i] + widths[i];
    // The columns between two events keep their share of the way.
    for (std::size_t i = 0; i < gaps; ++i) {
      const int a = events[i].column, b = events[i + 1].column;
      for (int c = a; c <= b; ++c) {
        const double wanted = at[i] + (at[i + 1] - at[i]) * (c - a) / (b - a);
        shifts[static_cast<std::size_t>(c - FirstNoteColumn)] = pitch != 0 ? (wanted - x(c)) / pitch : 0;
      }
    }
  }
  WriteShifts(first, last, shifts);
}

void SpaceShownSystems(std::int32_t first, std::int32_t count) {
  if (!DrawingPages()) return;
  // Every column's x takes its row's head width, which the moves leave as
  // it is: worked out once a row.
  const RowHeadWidthMemo headWidths;
  std::set<std::int32_t> systems;
  for (std::int32_t i = first; i < first + count; ++i) {
    const std::int32_t row = GridRowOfDisplayRow(i);
    if (row >= 0 && ScoreGrid.InRange(FirstNoteColumn, kSlotOccupancy, row)) systems.insert(row / VoicesPerSystem());
  }
  for (const std::int32_t system : systems) SpaceSystem(system * VoicesPerSystem());
}

}  // namespace lor::lorstaff
