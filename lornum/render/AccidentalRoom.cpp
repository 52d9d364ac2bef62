#include "lornum/render/AccidentalRoom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/render/BarTimeSpacing.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/NoteCell.h"
#include "lornum/render/OutputDevice.h"
#include "marks/TupletCount.h"
#include "platform/MusicFaces.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

namespace {

constexpr std::uint8_t kAugmentationDotGlyph = 96;
// How many columns back ink can reach into a column: a whole note's three
// dashes.
constexpr std::int32_t kFarthestInk = 8;

const ScoreCell* NumberedNote(std::int32_t column, std::int32_t row) {
  const ScoreCell* cell = CellAt(column, 23, row);
  return cell != nullptr && cell->SymbolCode == kCodeNumberedNote ? cell : nullptr;
}

// An augmentation dot of the note one or two columns to the left is drawn
// in this column.
bool HoldsDot(std::int32_t column, std::int32_t row) {
  const ScoreCell* one = NumberedNote(column - 1, row);
  const ScoreCell* two = NumberedNote(column - 2, row);
  return (one != nullptr && one->DotCount >= 1) || (two != nullptr && two->DotCount == 2);
}

bool Used(std::int32_t column, std::int32_t row) {
  const ScoreCell* occupancy = CellAt(column, kSlotOccupancy, row);
  return (occupancy != nullptr && occupancy->SymbolCode != 0) || HoldsDot(column, row);
}

// The syllables of a row's lyrics stand at every column, whole or half, so
// none of its columns can take up a move.
bool HasLyrics(std::int32_t row) { return LyricRowValid(row) && !LyricsOfRow(row).empty(); }

// The measures of one layout pass, each taken once when first needed.
class InkMeasures {
 public:
  explicit InkMeasures(Surface& s) : s_(s) {}
  const DigitInkSpan& Digit() {
    if (!digit_) digit_ = DigitInkAround(s_);
    return *digit_;
  }
  double DotRight() {
    if (!dotRight_) {
      const double size = static_cast<double>(FontSlots[5].size) * FontScale;
      const InkBox dot = GlyphInkTwips(s_, kMusicFace, size, kAugmentationDotGlyph);
      dotRight_ = dot.right - GlyphWidthTwips(s_, kMusicFace, size, kAugmentationDotGlyph) / 2;
    }
    return *dotRight_;
  }
  double SignWidth(std::uint8_t glyph) {
    auto found = signWidths_.find(glyph);
    if (found == signWidths_.end()) {
      const InkBox sign = GlyphInkTwips(s_, kMusicFace, AccidentalSize(), glyph);
      found = signWidths_.emplace(glyph, sign.right - sign.left).first;
    }
    return found->second;
  }

 private:
  Surface& s_;
  std::optional<DigitInkSpan> digit_;
  std::optional<double> dotRight_;
  std::map<std::uint8_t, double> signWidths_;
};

// The bar line standing in a column, or nullptr.
const ScoreCell* BarLine(std::int32_t column, std::int32_t row) {
  const ScoreCell* cell = CellAt(column, kSlotBarLine, row);
  return cell != nullptr && cell->SymbolCode != 0 && IsBarLineCode(cell->SymbolCode) != 0 ? cell : nullptr;
}

double Z(double twips) { return twips * Zoom; }

// How far the strokes and dots of a bar line reach left and right of its
// column's x, as drawn: a thick line is two pixels wide, half of it each
// side of its x.
DigitInkSpan BarInk(std::int16_t code) {
  switch (code) {
    case 241: return {-Z(15), Z(113)};           // repeat start: thick, thin, dots
    case 242: return {-Z(81), Z(45) + Z(15)};    // repeat end: dots, thin, thick
    case 248: return {0, Z(45)};                 // double bar
    case 249: return {-Z(68), Z(143)};           // repeat on both sides
    case 251: return {0, Z(60) + Z(2)};          // final bar
    default: return {0, Z(15)};                  // a thin line
  }
}

// What stands on the note line of a column, as the room between columns
// sees it: how far its ink reaches left and right of the column's x.
struct ColumnInk {
  enum Kind { kNone, kDigit, kDot, kBar } kind = kNone;
  double left = 0;
  double right = 0;
  const ScoreCell* note = nullptr;
  bool repeatDots = false;  // a repeat start's dots face the next column
  std::int32_t tuplet = 0;  // the head column of the tuplet the note is in, 0 outside one
};

ColumnInk InkOf(std::int32_t column, std::int32_t row, InkMeasures& m) {
  ColumnInk ink;
  if (const ScoreCell* note = NumberedNote(column, row)) {
    ink = {ColumnInk::kDigit, m.Digit().left, m.Digit().right, note};
    if (const std::int32_t glyph = AccidentalGlyph(note->AccidentalCode); glyph != 0)
      ink.left = m.Digit().left - AccidentalGap() - m.SignWidth(static_cast<std::uint8_t>(glyph));
    if (HoldsDot(column, row)) ink.right = std::max(ink.right, m.DotRight());
    // A long note's dashes stand on its line after it.
    if (const int dashes = DashCount(note->ValueCode); dashes > 0)
      ink.right = std::max(ink.right, dashes * UsualDashStep() + DigitWidth / 2.0);
  } else if (const ScoreCell* bar = BarLine(column, row)) {
    const DigitInkSpan span = BarInk(bar->SymbolCode);
    ink = {ColumnInk::kBar, span.left, span.right, nullptr, bar->SymbolCode == 241 || bar->SymbolCode == 249};
  } else if (HoldsDot(column, row)) {
    ink = {ColumnInk::kDot, 0, m.DotRight(), nullptr};
  }
  return ink;
}

// Two notes of one beat: their underlines join.
bool SameBeat(const ScoreCell* before, const ScoreCell* after) {
  return before != nullptr && after != nullptr && (before->BeamRole == 1 || before->BeamRole == 2) &&
         (after->BeamRole == 2 || after->BeamRole == 3);
}

// The blank kept between the ink of two columns: a hair after a dot, a
// clear blank between the digits of a beat, more between beats and on
// either side of a bar line, and the accidental's gap before a sign.
double GapBetween(const ColumnInk& before, const ColumnInk& after, InkMeasures& m) {
  const double digitWidth = m.Digit().right - m.Digit().left;
  const double hair = AccidentalGap();
  const double apart = DigitsBlank(false, digitWidth);
  // A repeat's dots read as the bar line's only with a clear blank after them.
  if (before.repeatDots && after.kind == ColumnInk::kDigit) return RepeatDotsBlank(digitWidth);
  if (before.kind == ColumnInk::kBar || after.kind == ColumnInk::kBar) return apart;
  // A clear blank, wider than a hair.
  const double clear = SignedDigitBlank(digitWidth);
  // A sign keeps a blank from the digit before it, clearly wider than the
  // hair that joins it to its own digit.
  if (after.note != nullptr && AccidentalGlyph(after.note->AccidentalCode) != 0) return clear;
  if (before.kind == ColumnInk::kDot) return hair;
  // The digits of a tuplet are read one by one under its arch and count:
  // a hair would join them.
  if (before.tuplet != 0 && before.tuplet == after.tuplet) return clear;
  return DigitsBlank(SameBeat(before.note, after.note), digitWidth);
}

// What the room between a row's columns depends on, read once a layout:
// the ink of every note column and which of them take part.
struct RowInk {
  std::int32_t row = 0;
  bool laidOut = false;  // a numbered row of more than two columns
  std::vector<ColumnInk> ink;
  std::vector<bool> used;
};

RowInk ReadRowInk(std::int32_t row, InkMeasures& m) {
  RowInk r;
  r.row = row;
  const std::int32_t first = FirstNoteColumn, end = ColumnCount;
  if (IsStaffLine(row) != 0 || end - first < 2) return r;
  r.laidOut = true;
  const bool lyrics = HasLyrics(row);
  for (std::int32_t c = first; c <= end; ++c) {
    r.ink.push_back(c < end ? InkOf(c, row, m) : ColumnInk{});
    r.used.push_back(c == first || (c < end && (lyrics || Used(c, row))));
  }
  const auto isNote = [](std::int16_t code) { return code == kCodeNumberedNote; };
  for (const TupletSpan& tuplet : NumberedTupletsBetween(first, end, row, isNote))
    for (std::int32_t c = tuplet.head; c <= tuplet.tail && c < end; ++c)
      if (ColumnInk& ink = r.ink[static_cast<std::size_t>(c - first)]; ink.kind == ColumnInk::kDigit)
        ink.tuplet = tuplet.head;
  return r;
}

// Positions in columns of the note columns of one row, first note column to
// row end; the row's end stays where it is, and its first column moves only
// to make room for an accidental. Used columns keep the share of their
// natural distance (that of their natural places: the grid's, or the one
// their time gives them on a page) that the layout allows, or more where
// the ink on either side needs it.
std::vector<double> RowPositions(const RowInk& r, InkMeasures& m, const std::vector<double>& natural,
                                 const std::vector<double>& floor, double share) {
  const std::int32_t first = FirstNoteColumn;
  const std::int32_t end = ColumnCount;
  std::vector<double> pos = natural;
  if (!r.laidOut) return pos;
  auto at = [&](std::int32_t c) -> double& { return pos[static_cast<std::size_t>(c - first)]; };
  auto inkAt = [&](std::int32_t c) -> const ColumnInk& { return r.ink[static_cast<std::size_t>(c - first)]; };
  auto naturalAt = [&](std::int32_t c) { return natural[static_cast<std::size_t>(c - first)]; };
  auto floorAt = [&](std::int32_t c) { return floor.empty() ? naturalAt(c) : floor[static_cast<std::size_t>(c - first)]; };
  const double pitch = (ColumnToX(end, r.row) - ColumnToX(first, r.row)) / (end - first);
  if (pitch <= 0) return pos;

  // A sign on the first note stands where its digit alone would begin, clear
  // of the row's bracket or start line.
  const ColumnInk& firstInk = inkAt(first);
  if (firstInk.kind == ColumnInk::kDigit) at(first) = naturalAt(first) + (m.Digit().left - firstInk.left) / pitch;
  at(first) = std::max(at(first), floorAt(first));
  std::vector<std::int32_t> used{first};
  for (std::int32_t c = first + 1; c < end; ++c) {
    if (!r.used[static_cast<std::size_t>(c - first)]) continue;
    double p = std::max(floorAt(c), at(used.back()) + share * (naturalAt(c) - naturalAt(used.back())));
    const ColumnInk& ink = inkAt(c);
    if (ink.kind == ColumnInk::kDigit || ink.kind == ColumnInk::kBar) {
      for (std::int32_t u = c - 1; u >= std::max(first, c - kFarthestInk); --u) {
        const ColumnInk& left = inkAt(u);
        if (left.kind == ColumnInk::kNone) continue;
        p = std::max(p, at(u) + (left.right + GapBetween(left, ink, m) - ink.left) / pitch);
        // Nothing further left reaches past a bar line or a digit.
        if (left.kind != ColumnInk::kDot) break;
      }
    }
    at(c) = p;
    used.push_back(c);
  }
  // Empty columns keep their share of the room between their neighbours.
  used.push_back(end);
  for (std::size_t k = 0; k + 1 < used.size(); ++k) {
    const std::int32_t from = used[k], to = used[k + 1];
    for (std::int32_t c = from + 1; c < to; ++c)
      at(c) = at(from) + (at(to) - at(from)) * (c - from) / static_cast<double>(to - from);
  }
  return pos;
}

// The places of a system's columns. A column one of its rows writes in
// stands the furthest right that such a row needs; a column none writes in
// keeps its share of the room between its neighbours, as in a row. Again
// until no place moves: a column one row moves can take room from another
// row's ink.
std::vector<double> SystemPositions(const std::vector<RowInk>& rows, InkMeasures& m, const std::vector<double>& natural,
                                    double share) {
  constexpr int kMostPasses = 8;
  constexpr double kStill = 1e-9;
  if (rows.empty()) return natural;
  std::vector<double> shared;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    std::vector<double> next(natural.size(), 0);
    std::vector<bool> written(natural.size(), false);
    // A row not laid out here (a staff) keeps every column at least where
    // its time puts it.
    std::vector<double> lowest(natural.size(), std::numeric_limits<double>::lowest());
    for (const RowInk& r : rows) {
      const std::vector<double> pos = RowPositions(r, m, natural, shared, share);
      for (std::size_t k = 0; k < pos.size(); ++k) {
        if (!r.laidOut) {
          lowest[k] = std::max(lowest[k], pos[k]);
        } else if (r.used[k]) {
          next[k] = written[k] ? std::max(next[k], pos[k]) : pos[k];
          written[k] = true;
        }
      }
    }
    for (const std::size_t end : {std::size_t{0}, next.size() - 1})
      if (!written[end]) {
        next[end] = natural[end];
        written[end] = true;
      }
    for (std::size_t from = 0, to = 1; to < next.size(); ++to) {
      if (!written[to]) continue;
      for (std::size_t k = from + 1; k < to; ++k)
        next[k] = next[from] + (next[to] - next[from]) * static_cast<double>(k - from) / static_cast<double>(to - from);
      from = to;
    }
    for (std::size_t k = 0; k < next.size(); ++k) next[k] = std::max(next[k], lowest[k]);
    bool still = shared.size() == next.size();
    for (std::size_t k = 0; still && k < next.size(); ++k) still = std::abs(next[k] - shared[k]) < kStill;
    shared = std::move(next);
    if (still) break;
  }
  return shared;
}

// How far right the used columns of a system reach.
double Reach(const std::vector<RowInk>& rows, const std::vector<double>& shared) {
  double reach = FirstNoteColumn;
  for (const RowInk& r : rows)
    for (std::size_t k = 0; k < r.used.size(); ++k)
      if (r.used[k]) reach = std::max(reach, shared[k]);
  return reach;
}

// A system whose columns would run past its last column first gives up the
// room its notes have beyond what their ink needs, evenly, so every sign
// and digit keeps its own; only a system whose ink alone is too wide is
// narrowed as a whole.
std::vector<double> FittedSystemPositions(const std::vector<RowInk>& rows, InkMeasures& m,
                                          const std::vector<double>& natural) {
  const std::int32_t first = FirstNoteColumn, end = ColumnCount;
  const double limit = end - 1;
  std::vector<double> shared = SystemPositions(rows, m, natural, 1.0);
  if (Reach(rows, shared) <= limit || end - 1 <= first) return shared;
  std::vector<double> tight = SystemPositions(rows, m, natural, 0.0);
  if (Reach(rows, tight) > limit) {
    const double reach = Reach(rows, tight);
    for (double& p : tight) p = std::min<double>(end, first + (p - first) * (limit - first) / (reach - first));
    return tight;
  }
  double low = 0, high = 1;
  shared = tight;
  for (int step = 0; step < 20; ++step) {
    const double share = (low + high) / 2;
    std::vector<double> tried = SystemPositions(rows, m, natural, share);
    if (Reach(rows, tried) <= limit) {
      low = share;
      shared = std::move(tried);
    } else {
      high = share;
    }
  }
  return shared;
}

// Sixteenths a note of a beat group takes, a triplet's part two thirds of
// its value.
double GroupNoteSixteenths(const ScoreCell& note, bool triplet) {
  if (note.ValueCode == 0) return 0;
  double sixteenths = 48.0 / note.ValueCode;
  if (note.DotCount == 1) sixteenths *= 1.5;
  if (note.DotCount == 2) sixteenths *= 1.75;
  return triplet ? sixteenths * 2 / 3 : sixteenths;
}

// The digits and dots of a beat group whose columns count its sixteenths
// (as imported pieces lay out their beats) and the column where its time
// ends; empty when the group is laid out otherwise or a mark stands on the
// note line between its last digit or dot and that column.
struct BeatGroup {
  std::vector<std::int32_t> symbols;
  std::int32_t end = 0;
};

BeatGroup TimedGroupFrom(std::int32_t start, const RowInk& r) {
  BeatGroup group;
  double sixteenths = 0;
  bool triplet = false;
  for (std::int32_t c = start; c < ColumnCount; ++c) {
    const ScoreCell* note = NumberedNote(c, r.row);
    if (note == nullptr) {
      if (BarLine(c, r.row) != nullptr) return {};
      continue;
    }
    if (c != start && note->BeamRole != 2 && note->BeamRole != 3) return {};
    if (note->CellText == "357头") triplet = true;
    group.symbols.push_back(c);
    for (std::int32_t d = 1; d <= note->DotCount && d <= 2; ++d) group.symbols.push_back(c + d);
    sixteenths += GroupNoteSixteenths(*note, triplet);
    if (note->CellText == "357尾") triplet = false;
    if (note->BeamRole != 3) continue;
    const double whole = std::round(sixteenths);
    group.end = start + static_cast<std::int32_t>(whole);
    const bool timed = std::abs(sixteenths - whole) < 1e-6 && group.end > group.symbols.back() &&
                       group.end <= ColumnCount;
    if (!timed) return {};
    for (std::int32_t u = group.symbols.back() + 1; u < group.end; ++u)
      if (r.ink[static_cast<std::size_t>(u - FirstNoteColumn)].kind != ColumnInk::kNone) return {};
    return group;
  }
  return {};
}

// Within a beat the digits and dots of a group stand evenly apart, as
// jianpu sets them: a sixteenth before a dotted eighth stands as far from
// it as the dot from the next beat, not a column's hair away. A row's own
// groups move within their beats only, so beats stay over each other, and
// only where every mark keeps the blank the room between columns gives it
// and the marks stand wider apart than before.
std::vector<double> SpreadBeatGroups(const RowInk& r, std::vector<double> pos, InkMeasures& m) {
  // Syllables stand at whole and half columns: a row of lyrics keeps them.
  if (!r.laidOut || HasLyrics(r.row)) return pos;
  const std::int32_t first = FirstNoteColumn;
  const double pitch = (ColumnToX(ColumnCount, r.row) - ColumnToX(first, r.row)) / (ColumnCount - first);
  if (pitch <= 0) return pos;
  auto at = [&](std::int32_t c) -> double& { return pos[static_cast<std::size_t>(c - first)]; };
  auto inkAt = [&](std::int32_t c) -> const ColumnInk& { return r.ink[static_cast<std::size_t>(c - first)]; };
  // Whether the blank between two marks the spread sets `apart` columns
  // from each other is as wide as the room between columns asks; a twip
  // or two lost to a row's fitting does not count.
  auto keepsBlank = [&](const ColumnInk& left, const ColumnInk& right, double apart) {
    return apart * pitch >= left.right + GapBetween(left, right, m) - right.left - 2;
  };
  for (std::int32_t c = first; c < ColumnCount; ++c) {
    const ScoreCell* note = NumberedNote(c, r.row);
    if (note == nullptr || note->BeamRole != 1) continue;
    const BeatGroup group = TimedGroupFrom(c, r);
    // The group's time ends where the next note or bar line stands.
    if (group.symbols.size() < 2 || group.end >= ColumnCount || inkAt(group.end).kind == ColumnInk::kNone) continue;
    const double n = static_cast<double>(group.symbols.size());
    // Evenly over the beat, but the last mark no nearer to the next beat
    // than the blank between beats allows.
    const ColumnInk& last = inkAt(group.symbols.back());
    const ColumnInk& after = inkAt(group.end);
    const double before = (last.right + GapBetween(last, after, m) - after.left) / pitch;
    const double step = std::min((at(group.end) - at(c)) / n, (at(group.end) - before - at(c)) / (n - 1));
    double narrowest = at(group.end) - at(c);
    for (std::size_t k = 1; k < group.symbols.size(); ++k)
      narrowest = std::min(narrowest, at(group.symbols[k]) - at(group.symbols[k - 1]));
    if (step <= narrowest) continue;
    std::vector<double> spread;
    for (std::size_t k = 0; k < group.symbols.size(); ++k) spread.push_back(at(c) + k * step);
    bool clear = true;
    for (std::size_t k = 1; k < group.symbols.size() && clear; ++k)
      clear = keepsBlank(inkAt(group.symbols[k - 1]), inkAt(group.symbols[k]), spread[k] - spread[k - 1]);
    if (!clear) continue;
    for (std::size_t k = 0; k < group.symbols.size(); ++k) at(group.symbols[k]) = spread[k];
    // The empty columns between keep their share, in order.
    for (std::size_t k = 0; k + 1 <= group.symbols.size(); ++k) {
      const std::int32_t from = group.symbols[k];
      const std::int32_t to = k + 1 < group.symbols.size() ? group.symbols[k + 1] : group.end;
      for (std::int32_t u = from + 1; u < to; ++u) at(u) = at(from) + (at(to) - at(from)) * (u - from) / (to - from);
    }
    c = group.symbols.back();
  }
  return pos;
}

}  // namespace

std::int32_t AccidentalGlyph(std::int16_t code) {
  switch (code) {
    case 1: return 51;
    case 2: return 55;
    case 3: return 52;
    case -1: return 53;
    case -2: return 54;
    default: return 0;
  }
}

double AccidentalSize() { return static_cast<double>(FontSlots[5].size) * FontScale * 17 / 20; }

double AccidentalGap() { return std::max(15.0, 15.0 * Zoom); }

double DigitsBlank(bool sameBeat, double digitWidth) {
  const double hair = AccidentalGap();
  return std::max(2 * hair, (sameBeat ? 0.25 : 0.5) * digitWidth);
}

double SignedDigitBlank(double digitWidth) { return std::max(2 * AccidentalGap(), 0.25 * digitWidth); }

double RepeatDotsBlank(double digitWidth) { return 0.8 * digitWidth; }

DigitInkSpan DigitInkAround(Surface& surface) {
  const std::string face = FontSlots[3].face;
  const double size = static_cast<double>(FontSlots[3].size) * FontScale;
  const InkBox ink = GlyphInkTwips(surface, face, size, '0');
  const double advance = GlyphWidthTwips(surface, face, size, '0');
  return {ink.left - advance / 2, ink.right - advance / 2};
}

bool LayOutAccidentalRoom(std::int32_t firstDisplayRow, std::int32_t displayRows) {
  InkMeasures m(CurrentSurface());
  // The rows shown, by system: the rows of a system share their columns'
  // places, so bar lines and beats stand over each other.
  std::map<std::int32_t, std::vector<RowInk>> systems;
  const std::int32_t voices = VoicesPerSystem();
  for (std::int32_t i = firstDisplayRow; i < firstDisplayRow + displayRows; ++i) {
    const std::int32_t row = GridRowOfDisplayRow(i);
    if (ScoreGrid.InRange(FirstNoteColumn, kSlotOccupancy, row)) systems[row / voices].push_back(ReadRowInk(row, m));
  }
  bool changed = false;
  for (const auto& [system, rows] : systems) {
    std::vector<std::int32_t> rowNumbers;
    for (const RowInk& r : rows) rowNumbers.push_back(r.row);
    const std::vector<double> shared = FittedSystemPositions(rows, m, TimedColumnPlaces(rowNumbers));
    for (const RowInk& r : rows) {
      const std::int32_t row = r.row;
      const std::vector<double> own = SpreadBeatGroups(r, shared, m);
      for (std::int32_t c = FirstNoteColumn; c < ColumnCount; ++c) {
        const auto nudge = static_cast<float>(own[static_cast<std::size_t>(c - FirstNoteColumn)] - c);
        if (!ScoreGrid.InRange(c, kSlotOccupancy, row)) continue;
        if (nudge == 0 && !ScoreGrid.LineStored(kSlotOccupancy, row)) continue;
        float& stored = ScoreGrid.At(c, kSlotOccupancy, row).ColumnOffsetX;
        if (stored == nudge) continue;
        stored = nudge;
        changed = true;
      }
    }
  }
  return changed;
}

}  // namespace lor::lornum
