#include "midi/ImportLengths.h"

#include <algorithm>
#include <array>
#include <cmath>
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

int LineRoom() { return ImportLineRoom(); }

// Where track position n stands: its line, counted from the first, and
// its column from the line's first column.
struct LinePlace {
  std::int64_t line = 0;
  std::int64_t column = 0;
};

std::int64_t BarColumns(const ImportTiming& t) { return ImportBarColumns(t); }

// A quarter in columns.
constexpr std::int64_t kQuarterColumns = 4;

// Column `column` of a numbered line `used` columns wide that gave a bar
// up to the next, spread over the line's width. A plain spread would part
// a beat's sixteenths unevenly: the spare columns go before the beats but
// a bar's first and before the bar lines, counted from the line's first
// track position `from` (a pickup's line begins within its bar) up to n,
// and up to the next line's first, `to`. The line's crowded digits keep
// the `crowding` columns they need.
std::int64_t SpreadByBeats(const ImportTiming& t, std::int64_t n, std::int64_t from, std::int64_t to,
                           std::int64_t column, std::int64_t used, std::int64_t crowding) {
  const std::int64_t bar = BarColumns(t);
  // A line of one bar or a part of one (a bar longer than half the row)
  // takes spare columns before each quarter: its few long beats would
  // open a wide gap in few places, between pairs of quarters or halves.
  const std::int64_t metreBeat = t.TicksPerQuarter > 0 ? 4 * static_cast<std::int64_t>(t.BeatTicks) / t.TicksPerQuarter : 0;
  const std::int64_t beat = 2 * bar > LineRoom() ? std::min(metreBeat, kQuarterColumns) : metreBeat;
  const std::int64_t spare = ImportLineWidth(t) - used - crowding;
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
  const auto squeezed = t.Squeezed.begin();
  const std::int64_t squeezedBeforeN =
      std::lower_bound(squeezed + start.EarlierSqueezed, squeezed + after->EarlierSqueezed, n) - squeezed;
  const std::int64_t column =
      n - start.Position + roomUpToN - start.EarlierRoom - (squeezedBeforeN - start.EarlierSqueezed);
  const std::int64_t used = after->Position - start.Position + after->EarlierRoom - start.EarlierRoom -
                            (after->EarlierSqueezed - start.EarlierSqueezed);
  // A line that gave a bar up to the next spreads its bars over the width:
  // its last bar line stands where every full line's does.
  return {line, SpreadByBeats(t, n, start.Position, after->Position, column, used, start.Crowding)};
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

int ImportLineRoom() { return ColumnCount - FirstNoteColumn; }

std::int64_t ImportBarColumns(const ImportTiming& t) {
  const int sixteenths = t.TicksPerQuarter > 0 ? RoundHalfEven(4.0 * t.BarTicks / t.TicksPerQuarter) : 0;
  return sixteenths + 1;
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
