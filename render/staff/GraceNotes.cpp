#include "render/staff/GraceNotes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffNoteMarks.h"
#include "render/staff/StaffTarget.h"

namespace lor {

GraceGroupRecord GraceGroup;

GraceGroupRecord ReadGraceGroup(std::int32_t column, std::int32_t row, std::int16_t mode) {
  static constexpr int kDigitCells[4][2] = {{-1, 21}, {1, 21}, {-1, 19}, {1, 19}};
  const std::uint8_t underline = ScoreGrid.InRange(column, 21, row)
                                     ? static_cast<std::uint8_t>(ScoreGrid.Get(column, 21, row).SymbolCode & 0xFF)
                                     : 0;
  // A group is made of its own places only, and an erased place leaves
  // the others: the digits still there close up in their order.
  GraceGroupRecord group;
  group.mode = mode;
  std::size_t filled = 0;
  for (const auto& [offset, s] : kDigitCells) {
    const std::int32_t c = column + offset;
    if (!ScoreGrid.InRange(c, s, row)) continue;
    const ScoreCell& digit = ScoreGrid.Get(c, s, row);
    if (digit.SymbolCode != kCodeNumberedNote || digit.DegreeBit == 0) continue;
    GraceNote& note = group.entries[filled];
    note.digit = digit.DegreeBit;
    note.noteCode = digit.SymbolCode;
    note.underlineCode = underline;
    note.octaveCode = ScoreGrid.Get(c, s - 1, row).SymbolCode;
    note.accidental = digit.AccidentalCode;
    note.column = c;
    note.slot = s;
    group.last = static_cast<std::int16_t>(filled);
    ++filled;
  }
  return group;
}

void CollectGraceGroup(std::int32_t column, std::int32_t row, std::int16_t mode) {
  GraceGroup = ReadGraceGroup(column, row, mode);
}

namespace {

constexpr std::int32_t kUnderline = 81;
constexpr std::int32_t kOctaveDot = 93;
// A dotted line's dots and their pitch, twips: three pixels on, three off
// at 100 %.
constexpr double kDashedLineDot = 45;
constexpr double kDashedLineStep = 90;
constexpr std::int32_t kSmallZero = 235;  // 235..242: the small digits "0".."7"
// The small digits are 187 codes above their characters.
constexpr std::int32_t kSmallDigitOffset = 187;

double SlotSize(int slot) { return static_cast<double>(FontSlots[static_cast<std::size_t>(slot)].size) * FontScale; }

std::int32_t DigitGlyph(std::uint8_t degree) {
  switch (degree) {
    case 1: return 236;
    case 2: return 237;
    case 4: return 238;
    case 8: return 239;
    case 16: return 240;
    case 32: return 241;
    case 64: return 242;
    default: return kSmallZero;
  }
}

// Half the width of an underline: the small digit's width in the atlas.
double UnderlineHalf() { return AtlasBox(kSmallDigitOffset).width / 2.0 * 15 * StaffScale(); }

// One glyph of the group centred on (x, y): a small digit in the text
// font, an underline as a line, an octave dot in the music font.
void GraceGlyph(std::int32_t code, double x, double y) {
  Surface& s = StaffSurface();
  if (code == kUnderline) {
    const double hw = UnderlineHalf();
    StaffPen pen;
    DrawStaffLine(RoundHalfEven(x - hw), RoundHalfEven(y), RoundHalfEven(x + hw), RoundHalfEven(y));
    return;
  }
  if (code >= kSmallZero && code <= kSmallZero + 7) {
    // Centred by the width and height of a digit of the font.
    const double size = SlotSize(9);
    const double w = GlyphWidthTwips(s, "宋体", size, '7');
    const double h = GlyphHeight(s, "宋体", size, '7');
    s.SetCurrentX(x - w / 2);
    s.SetCurrentY(y - h / 2);
    s.Print(std::string(1, static_cast<char>(code - kSmallDigitOffset)));
    return;
  }
  const std::string face = FontSlots[5].face;
  const double size = SlotSize(5);
  const double w = GlyphWidthTwips(s, face, size, '7');
  const double h = GlyphHeight(s, face, size, '7');
  StaffTextOut(s, RoundHalfEven(x - w / 2), RoundHalfEven(y - h / 2), code);
}

// How far right of its column's x a bar line's ink reaches: a thin line,
// a line with a repeat's dots after it, any other pair of lines (twips at
// 100 %).
double BarInkReach(std::int16_t code) {
  if (code == kCodeBarLine || code == kCodeSegno) return 15;
  if (code == kCodeRepeatStart || code == kCodeRepeatEndAndStart) return 113;
  return 75;
}

// Twips kept between a bar line and the grace digits after it.
constexpr double kClearOfBarLine = 30;

// How far a group before the note moves right so that its first digit
// stands clear of a bar line among the columns it reaches back over (the
// note is the first of its bar): 0 when none is there.
double ShiftPastBarLine(std::int32_t column, std::int32_t row, std::int32_t last) {
  const double leftmost = column - 0.45 * last - 0.8;
  const double digitLeft = FractionalColumnToX(static_cast<float>(leftmost), row) -
                           GlyphWidthTwips(StaffSurface(), "宋体", SlotSize(9), '7') / 2;
  double shift = 0;
  for (std::int32_t c = static_cast<std::int32_t>(std::floor(leftmost)); c < column; ++c) {
    if (!ScoreGrid.InRange(c, kSlotBarLine, row)) continue;
    const std::int16_t code = ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode;
    if (code == 0) continue;
    const double barRight = ColumnToX(c, row) + (BarInkReach(code) + kClearOfBarLine) * StaffScale();
    shift = std::max(shift, barRight - digitLeft);
  }
  return shift;
}

// The stroke from under the group's underlines down to the middle line,
// bending toward the main note.
void GraceArc(bool before, std::int32_t drawn, std::int32_t column, std::int32_t row, double level,
              std::int32_t displayRow, double shift) {
  const double position = before ? column - 0.6 - 0.225 * drawn : column + 0.6 + 0.225 * drawn;
  const double x = RoundHalfEven(FractionalColumnToX(static_cast<float>(position), row) + shift +
                                 AtlasBox(kSmallDigitOffset).width / 4.0 * StaffScale());
  const double y1 = SlotToY(23 - level, displayRow);
  const double y23 = SlotToY(23, displayRow);
  const double ym = RoundHalfEven(y23 - (y23 - y1) / 2);
  const double h = (y23 - y1) / 2;
  if (h <= 0) return;
  StaffPen pen;
  DrawStaffLine(RoundHalfEven(x), RoundHalfEven(y1), RoundHalfEven(x), RoundHalfEven(ym));
  Surface& s = StaffSurface();
  if (before)
    s.Circle(x + h, y23 - h, h, std::nullopt, std::numbers::pi, 1.5 * std::numbers::pi);
  else
    s.Circle(x - h, y23 - h, h, std::nullopt, 1.5 * std::numbers::pi, 2 * std::numbers::pi);
}

}  // namespace

namespace {

// The column positions of entry i's digit and of its octave dots. Before
// the note the first digit stands farthest left.
struct GraceEntryColumns {
  double digit, dots;
};

GraceEntryColumns EntryColumns(const GraceGroupRecord& group, std::int32_t i, std::int32_t column) {
  const std::int32_t last = std::clamp<std::int32_t>(group.last, 0, 3);
  if (group.mode == 2) {
    const double b = std::abs(last - i);
    return {column - 0.45 * b - 0.8, column - 0.45 * b - 0.6};
  }
  return {column + 0.45 * i + 0.9, column + 0.45 * i + 1.1};
}

double GroupShift(const GraceGroupRecord& group, std::int32_t column, std::int32_t row) {
  return group.mode == 2 ? ShiftPastBarLine(column, row, std::clamp<std::int32_t>(group.last, 0, 3)) : 0;
}

// The slot the digits are centred on.
constexpr double kGraceDigitSlot = 18.5;
// How far before its digit a grace note's sign stands, in columns.
constexpr double kSignBeforeDigit = 0.22;

}  // namespace

std::optional<GraceDigitCell> GraceDigitAt(double x, double y, std::int32_t row, std::int32_t displayRow) {
  const std::int32_t clicked = XToColumn(x, row);
  const double pitch = ColumnToX(clicked + 1, row) - ColumnToX(clicked, row);
  // A digit takes the clicks up to halfway to its neighbour, and from a
  // little over the octave dots above it to its underlines.
  const double halfWidth = 0.45 / 2 * std::abs(pitch);
  const double halfHeight = 1.75 * std::abs(SlotToY(1, displayRow) - SlotToY(0, displayRow));
  const double digitY = SlotToY(kGraceDigitSlot, displayRow);
  if (std::abs(y - digitY) > halfHeight) return std::nullopt;
  std::optional<GraceDigitCell> found;
  double nearest = halfWidth;
  // A group reaches at most 2.15 columns from its note.
  for (std::int32_t mark = clicked - 3; mark <= clicked + 3; ++mark) {
    if (!ScoreGrid.InRange(mark, 20, row)) continue;
    const std::int16_t code = ScoreGrid.Get(mark, 20, row).SymbolCode;
    if (code != kCodeGraceAfter && code != kCodeGraceBefore) continue;
    const GraceGroupRecord group = ReadGraceGroup(mark, row, code == kCodeGraceAfter ? 1 : 2);
    const double shift = GroupShift(group, mark, row);
    for (std::int32_t i = 0; i <= group.last; ++i) {
      const GraceNote& note = group.entries[static_cast<std::size_t>(i)];
      if (note.digit == 0) break;
      const double digitX = FractionalColumnToX(static_cast<float>(EntryColumns(group, i, mark).digit), row) + shift;
      if (std::abs(x - digitX) <= nearest) {
        nearest = std::abs(x - digitX);
        found = GraceDigitCell{note.column, note.slot};
      }
    }
  }
  return found;
}

void DrawGraceNotes(std::int32_t column, std::int32_t slot, std::int32_t row) {
  const std::int32_t d = DisplayRowOfGridRow(row);
  double level = 0;
  std::int32_t i = 0;
  const std::int32_t last = std::clamp<std::int32_t>(GraceGroup.last, 0, 3);
  const double shift = GroupShift(GraceGroup, column, row);
  for (; i <= last; ++i) {
    const GraceNote& note = GraceGroup.entries[static_cast<std::size_t>(i)];
    if (note.digit == 0) break;
    const GraceEntryColumns at = EntryColumns(GraceGroup, i, column);
    const double xp = FractionalColumnToX(static_cast<float>(at.digit), row) + shift;
    const double xq = FractionalColumnToX(static_cast<float>(at.dots), row) + shift;
    GraceGlyph(DigitGlyph(note.digit), xp, SlotToY(kGraceDigitSlot, d));
    if (slot == 20) {
      const int lines = note.underlineCode == 64 ? 1 : note.underlineCode == 65 ? 2 : note.underlineCode == 66 ? 3 : 0;
      for (int k = 0; k < lines; ++k) GraceGlyph(kUnderline, xp, SlotToY(20 + 0.5 * k, d));
      if (lines > 0) level = 4 - lines;
    }
    // A chromatic grace note's sign stands before its digit, raised a little.
    if (const std::int32_t sign = AccidentalGlyph(note.accidental); sign != 0)
      GraceGlyph(sign, FractionalColumnToX(static_cast<float>(at.digit - kSignBeforeDigit), row) + shift,
                 SlotToY(kGraceDigitSlot - 0.5, d));
    switch (note.octaveCode) {
      case 60: GraceGlyph(kOctaveDot, xq, SlotToY(17, d)); break;
      case 59:
        GraceGlyph(kOctaveDot, xq, SlotToY(17, d));
        GraceGlyph(kOctaveDot, xq, SlotToY(16, d));
        break;
      case 58:
        for (const int dotSlot : {17, 16, 15}) GraceGlyph(kOctaveDot, xq, SlotToY(dotSlot, d));
        break;
      case 61:
        GraceGlyph(kOctaveDot, xq, SlotToY(21, d));
        if (level == 3) level = 2;
        if (level == 2) level = 1.5;
        break;
      case 62:
      case 63:
        // The dots below stand one under the other; the arc starts below
        // the lowest.
        for (int k = 0; k <= note.octaveCode - 61; ++k) GraceGlyph(kOctaveDot, xq, SlotToY(21 + k, d));
        if (level >= 2) level = note.octaveCode == 62 ? (level == 3 ? 1 : 1.2) : 0.5;
        break;
      default: break;
    }
  }
  GraceArc(GraceGroup.mode == 2, i, column, row, level, d, shift);
}

std::int32_t DashedSpanEnd(std::int32_t column, std::int32_t slot, std::int32_t row) {
  for (std::int32_t e = column + 1; e <= ColumnCount; ++e) {
    if (!ScoreGrid.InRange(e, slot, row)) break;
    const std::int16_t code = ScoreGrid.Get(e, slot, row).SymbolCode;
    if (code == kCodeOctaveLineDown || code == kCodeOctaveLineUp) return e;
  }
  return 0;
}

void DrawDashedLine(double fromX, double toX, double y) {
  // Dot by dot in twips, so they grow with the zoom: a device draws a
  // broken style of a pen wider than a pixel solid, at 200 % and on paper.
  // The dots spread evenly so that the last one ends at toX.
  Surface& s = StaffSurface();
  const double length = toX - fromX;
  if (length <= kDashedLineDot) {
    if (length > 0) s.Line(fromX, y, toX, y);
    return;
  }
  const int gaps = std::max(1, static_cast<int>((length - kDashedLineDot) / kDashedLineStep));
  const double step = (length - kDashedLineDot) / gaps;
  for (int k = 0; k <= gaps; ++k) s.Line(fromX + k * step, y, fromX + k * step + kDashedLineDot, y);
}

void DrawDashedSpan(std::int32_t column, std::int32_t slot, std::int32_t row) {
  const std::int32_t end = DashedSpanEnd(column, slot, row);
  if (end != 0)
    DrawDashedLine(ColumnToX(column + 1, row), ColumnToX(end, row), SlotToY(slot, DisplayRowOfGridRow(row)));
}

}  // namespace lor
