#include "lornum/render/ChordStack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScanSteps.h"
#include "core/ScoreGrid.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/RowMarks.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"

namespace lor::lornum {

namespace {

constexpr std::int32_t kMainSlot = 23;

// How far a digit's ink reaches above and below the point it is centred on.
struct DigitInk {
  double above = 0;
  double below = 0;
  double width = 0;  // of the widest, a "0"
};

DigitInk MeasuredDigitInk() {
  const FontSlot& digit = FontSlots[3];
  const double size = static_cast<double>(digit.size) * FontScale;
  // Measured once for each digit face, size and surface scale.
  struct Measured {
    std::string face;
    double size = -1;
    std::int32_t halfHeight = -1;
    DigitInk ink;
  };
  static Measured last;
  if (last.face != digit.face || last.size != size || last.halfHeight != DigitHalfHeight) {
    Surface& s = CurrentSurface();
    const double half = GlyphHeight(s, digit.face, size, '1') / 2;
    const InkBox box = GlyphInkTwips(s, digit.face, size, '1');
    const InkBox zero = GlyphInkTwips(s, digit.face, size, '0');
    last = {digit.face, size, DigitHalfHeight, {half - box.top, box.bottom - half, zero.right - zero.left}};
  }
  return last.ink;
}

const ScoreCell* NumberedNoteAt(std::int32_t column, std::int32_t slot, std::int32_t row) {
  if (!ScoreGrid.InRange(column, slot, row)) return nullptr;
  const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
  return cell.SymbolCode == kCodeNumberedNote && cell.DegreeBit != 0 ? &cell : nullptr;
}

std::int16_t OctaveMark(std::int32_t column, std::int32_t slot, std::int32_t row) {
  return ScoreGrid.InRange(column, slot - 1, row) ? ScoreGrid.Get(column, slot - 1, row).SymbolCode : 0;
}

// How far the ink of a note reaches above and below its centre: its digit
// and its octave dots (drawn as the cell drawing places them).
DigitInk NoteInk(std::int32_t column, std::int32_t slot, std::int32_t row, const DigitInk& digit) {
  DigitInk ink = digit;
  const double d = DigitHalfHeight;
  const std::int16_t mark = OctaveMark(column, slot, row);
  if (mark >= kThreeDotsAbove && mark <= kOneDotAbove) {
    const int dots = kOneDotAbove + 1 - mark;
    ink.above = std::max(ink.above, (0.6 + 0.3 * dots) * d + OctaveDotRadius);
  } else if (mark >= kOneDotBelow && mark <= kThreeDotsBelow) {
    const std::vector<double> depths = slot == kMainSlot
                                           ? LowDotDepths(mark - 60, ScoreGrid.Get(column, slot, row).ValueCode)
                                           : ChordLowDotDepths(mark - 60);
    if (!depths.empty()) ink.below = std::max(ink.below, depths.back() * d + OctaveDotRadius);
  }
  if (slot == kMainSlot) ink.below = std::max(ink.below, LowestUnderlineDepth(ScoreGrid.Get(column, slot, row).ValueCode) * d);
  return ink;
}

// The shifts of the notes of one column, by note slot from -1 to 41.
struct ColumnStack {
  std::vector<std::pair<std::int32_t, double>> shifts;  // slot, twips
  double top = 0;     // ink reach above the note line
  double bottom = 0;  // below it
  bool stacked = false;
};

ColumnStack StackOf(std::int32_t column, std::int32_t row) {
  ColumnStack stack;
  const DigitInk digit = MeasuredDigitInk();
  const double h = SlotHeight;
  // Outwards from the main note, each way: the next digit moves on by as
  // far as the dots between reach beyond the two digits' ink.
  for (const int way : {-1, 1}) {
    std::int32_t inner = kMainSlot;
    double shift = 0;
    bool innerHeld = NumberedNoteAt(column, kMainSlot, row) != nullptr;
    for (std::int32_t slot = kMainSlot + 6 * way; slot >= -1 && slot <= 41; slot += 6 * way) {
      if (NumberedNoteAt(column, slot, row) == nullptr) continue;
      if (way < 0) stack.stacked = true;
      if (innerHeld) {
        const DigitInk in = NoteInk(column, inner, row, digit);
        const DigitInk out = NoteInk(column, slot, row, digit);
        shift += way < 0 ? (in.above - digit.above) + (out.below - digit.below)
                         : (in.below - digit.below) + (out.above - digit.above);
      }
      stack.shifts.push_back({slot, way < 0 ? shift : -shift});
      inner = slot;
      innerHeld = true;
    }
  }
  for (std::int32_t slot = -1; slot <= 41; slot += 6) {
    if (NumberedNoteAt(column, slot, row) == nullptr) continue;
    double shift = 0;
    for (const auto& [s, twips] : stack.shifts)
      if (s == slot) shift = twips;
    const DigitInk ink = NoteInk(column, slot, row, digit);
    const double centre = (kMainSlot - slot) * h + shift;  // above the note line
    stack.top = std::max(stack.top, centre + ink.above);
    stack.bottom = std::max(stack.bottom, ink.below - centre);
  }
  return stack;
}

}  // namespace

double StackShift(std::int32_t column, std::int32_t slot, std::int32_t row) {
  if (slot == kMainSlot || IsStaffLine(row) != 0) return 0;
  for (const auto& [s, twips] : StackOf(column, row).shifts)
    if (s == slot) return twips;
  return 0;
}

NotesReach RowNotesReach(std::int32_t row) { return ColumnsNotesReach(FirstColumn, ColumnCount, row); }

NotesReach ColumnsNotesReach(std::int32_t from, std::int32_t to, std::int32_t row) {
  NotesReach reach;
  if (IsStaffLine(row) != 0) return reach;
  for (std::int32_t c = from; c <= to; ++c) {
    ++ScanSteps;
    if (!ScoreGrid.InRange(c, 46, row) || ScoreGrid.Get(c, 46, row).SymbolCode == 0) continue;
    const ColumnStack stack = StackOf(c, row);
    reach.above = std::max(reach.above, stack.top);
    reach.below = std::max(reach.below, stack.bottom);
    reach.stacked = reach.stacked || stack.stacked;
  }
  return reach;
}

namespace {

// How far the ink of a numbered row reaches below its note line at each of
// its columns from FirstColumn on: a column's notes or rest where it holds
// them; between two, the duration lines both have, which may run on from
// the one to the other.
std::vector<double> InkDepths(std::int32_t row) {
  const double d = DigitHalfHeight;
  const DigitInk digit = MeasuredDigitInk();
  std::vector<double> depths;
  std::int32_t before = -1;
  double linesBefore = 0;
  for (std::int32_t c = FirstColumn; c <= ColumnCount; ++c) {
    ++ScanSteps;
    depths.push_back(0);
    if (!ScoreGrid.InRange(c, 46, row) || ScoreGrid.Get(c, 46, row).SymbolCode == 0) continue;
    const double lines = LowestUnderlineDepth(ScoreGrid.Get(c, kMainSlot, row).ValueCode) * d;
    depths.back() = std::max({StackOf(c, row).bottom, digit.below, lines});
    if (before >= 0)
      for (std::int32_t k = before + 1; k < c; ++k)
        depths[static_cast<std::size_t>(k - FirstColumn)] = std::min(linesBefore, lines);
    before = c;
    linesBefore = lines;
  }
  return depths;
}

// Whether a note of the column writes a sign before its digit.
bool WritesSign(std::int32_t column, std::int32_t row) {
  for (std::int32_t slot = -1; slot <= 41; slot += 6)
    if (const ScoreCell* note = NumberedNoteAt(column, slot, row); note != nullptr && note->AccidentalCode != 0) return true;
  return false;
}

}  // namespace

double InterlockedRowsStep(std::int32_t upper, std::int32_t lower, double clear) {
  const std::vector<double> depths = InkDepths(upper);
  const DigitInk digit = MeasuredDigitInk();
  // Two columns' ink stands over each other where they are nearer than a
  // digit's width and half the blank kept between them, a digit more where
  // either writes a sign before its digits.
  const double plain = digit.width + clear / 2;
  const double farthest = plain + digit.width;
  double step = 0;
  std::int32_t from = FirstColumn;  // the first column of `upper` still near
  for (std::int32_t c = FirstColumn; c <= ColumnCount; ++c) {
    ++ScanSteps;
    if (!ScoreGrid.InRange(c, 46, lower) || ScoreGrid.Get(c, 46, lower).SymbolCode == 0) continue;
    const double top = std::max(StackOf(c, lower).top, digit.above);
    const double x = ColumnToX(c, lower);
    const bool signed_ = WritesSign(c, lower);
    while (from < ColumnCount && ColumnToX(from, upper) <= x - farthest) ++from;
    for (std::int32_t k = from; k <= ColumnCount; ++k) {
      ++ScanSteps;
      const double at = ColumnToX(k, upper);
      if (at >= x + farthest) break;
      if (std::abs(at - x) < (signed_ || WritesSign(k, upper) ? farthest : plain))
        step = std::max(step, depths[static_cast<std::size_t>(k - FirstColumn)] + top);
    }
  }
  return step > 0 ? step + clear : 0;
}

}  // namespace lor::lornum
