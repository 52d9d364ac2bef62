#include "midi/ImportLengths.h"

#include <algorithm>
#include <cmath>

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

bool Equals(std::int64_t d, double value) { return static_cast<double>(d) == value; }

// Quarters of a length that is one note value of the score, dots included.
bool ShowableAsOneNote(const ImportTiming& t, std::int64_t d) {
  for (const double q : kSnapValues)
    if (Equals(d, q * t.TicksPerQuarter)) return true;
  return false;
}

int BarQuarters(const ImportTiming& t) {
  return t.TicksPerQuarter > 0 ? RoundHalfEven(static_cast<double>(t.BarTicks) / t.TicksPerQuarter) : 0;
}

// Grid columns between the first note column and the row's end.
int LineRoom() { return ColumnCount - FirstNoteColumn; }

// Where track position n stands: its line, counted from the first, and
// its column from the line's first column.
struct LinePlace {
  std::int64_t line = 0;
  std::int64_t column = 0;
};

LinePlace PlaceOnLine(const ImportTiming& t, std::int64_t n) {
  if (t.Stops.empty()) {
    const std::int64_t width = ImportLineWidth(t);
    return {n / width, n % width};
  }
  auto after = std::upper_bound(t.Stops.begin(), t.Stops.end(), n,
                                [](std::int64_t at, const ImportColumnStop& stop) { return at < stop.Position; });
  if (after == t.Stops.begin()) return {0, 0};
  const ImportColumnStop& stop = *(after - 1);
  return {stop.Line, stop.Column};
}

}  // namespace

ImportTiming MakeImportTiming(int ticksPerQuarter, int numerator, int denominator) {
  ImportTiming t;
  t.TicksPerQuarter = ticksPerQuarter;
  const double noteTicks = 4.0 * ticksPerQuarter / std::max(1, denominator);
  t.BarTicks = std::max(1, RoundHalfEven(noteTicks * numerator));
  t.Compound = denominator >= 8 && numerator % 3 == 0;
  t.BeatTicks = std::max(1, RoundHalfEven(t.Compound ? 3 * noteTicks : noteTicks));
  return t;
}

std::int32_t MatchStandardLength(const ImportTiming& t, std::int64_t d) {
  if (d <= 0) return 0;
  const double tpq = t.TicksPerQuarter;
  bool match = d == t.BarTicks;
  for (const double q : kShortValues) match = match || Equals(d, q * tpq);
  for (const double q : kSnapValues)
    if (q * tpq <= t.BarTicks) match = match || Equals(d, q * tpq);
  return match ? static_cast<std::int32_t>(d) : 0;
}

std::int32_t PlayedShortBy(const ImportTiming& t, std::int64_t note, std::int64_t silence) {
  if (note <= 0 || silence <= 0 || MatchStandardLength(t, note) != 0) return 0;
  auto fits = [&](std::int64_t written) {
    return written > note && written - note <= silence && static_cast<double>(note) >= 0.85 * static_cast<double>(written);
  };
  // The note and the whole silence after it: a note played legato.
  if (const std::int64_t whole = note + silence; OnSixteenthGrid(t, whole) == whole && fits(whole))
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

bool IsOneNoteValue(const ImportTiming& t, std::int64_t d) { return d <= t.BarTicks && ShowableAsOneNote(t, d); }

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
  for (const double q : kSnapValues) {
    const std::int64_t value = RoundHalfEven(q * t.TicksPerQuarter);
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

int ImportLineWidth(const ImportTiming& t) {
  int width;
  switch (BarQuarters(t)) {
    case 3: width = LineRoom() - 2; break;
    case 2: width = LineRoom(); break;
    default: width = LineRoom() - 3; break;
  }
  return std::max(1, width);
}

namespace {

// The grid column of column `column` of a line.
int ColumnOfLinePlace(const ImportTiming& t, std::int64_t column) {
  int offset;
  if (!t.Stops.empty()) return FirstNoteColumn + static_cast<int>(column);
  switch (BarQuarters(t)) {
    case 3: offset = 1; break;
    case 2: offset = 0; break;
    default: offset = 2; break;
  }
  return FirstNoteColumn + offset + static_cast<int>(column);
}

// The voice's row in the system of a line.
int RowOfLine(std::int64_t line, int voice) {
  const std::int64_t row = static_cast<std::int64_t>(Settings.Int(si::VoiceCount)) * line + voice;
  return static_cast<int>(std::min<std::int64_t>(row, INT32_MAX));
}

}  // namespace

int ColumnForTime(const ImportTiming& t, std::int64_t n) { return ColumnOfLinePlace(t, PlaceOnLine(t, n).column); }

int LineForTime(const ImportTiming& t, std::int64_t n, int voice) { return RowOfLine(PlaceOnLine(t, n).line, voice); }

ImportGridPlace PlaceForTime(const ImportTiming& t, std::int64_t n, int voice) {
  const LinePlace place = PlaceOnLine(t, n);
  return {RowOfLine(place.line, voice), ColumnOfLinePlace(t, place.column)};
}

}  // namespace lor
