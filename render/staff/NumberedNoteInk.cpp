#include "render/staff/NumberedNoteInk.h"

#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/StaffGlyphs.h"

namespace lor {

namespace {

// The music font's octave dot, and the slots numbered chord notes take.
constexpr std::int32_t kOctaveDotGlyph = 93;
constexpr int kFirstDigitSlot = 23;
constexpr int kDigitSlotStep = 6;
constexpr std::int16_t kFirstHighDotsCode = 58;  // 58..60: three to one dots above
constexpr std::int16_t kFirstLowDotsCode = 61;   // 61..63: one to three dots below
constexpr std::int16_t kFirstUnderlineCode = 64; // 64..66: one to three underlines
// An underline's pen, at most.
constexpr double kUnderlineInk = 30;

}  // namespace

std::vector<double> LowOctaveDotDepths(int octaves, std::int16_t underlines) {
  static const double kDepths[4][3] = {
      {1.1, 1.35, 1.7}, {1.35, 1.7, 2.05}, {1.65, 2.0, 2.35}, {1.95, 2.3, 2.65}};
  const int lines = (underlines >= kFirstUnderlineCode && underlines <= kFirstUnderlineCode + 2)
                        ? underlines - kFirstUnderlineCode + 1
                        : 0;
  octaves = std::clamp(octaves, 0, 3);
  return std::vector<double>(kDepths[lines], kDepths[lines] + octaves);
}

double HighOctaveDotHeight(int k) {
  static const double kHeights[3] = {0.9, 1.2, 1.5};
  return kHeights[std::clamp(k, 0, 2)];
}

double UnderlineDepth(int k) {
  static const double kDepths[3] = {0.9, 1.1, 1.3};
  return kDepths[std::clamp(k, 0, 2)];
}

VerticalInk ColumnNumberedInk(int column, int row, int displayRow) {
  VerticalInk ink;
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row) || ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0)
    return ink;
  const double half = DigitHalfHeight;
  const InkBox dot = StaffGlyphInk(kOctaveDotGlyph);
  for (int n = kFirstDigitSlot; n >= kSlotFirstMusic; n -= kDigitSlotStep) {
    if (!IsNoteOrRestType(CodeAt(column, n, row))) continue;
    const double y = SlotToY(n, displayRow);
    double top = y - half, bottom = y + half;
    const std::int16_t mark = CodeAt(column, n - 1, row);
    if (mark >= kFirstHighDotsCode && mark < kFirstLowDotsCode) {
      top = std::min(top, y - HighOctaveDotHeight(kFirstLowDotsCode - 1 - mark) * half + dot.top);
    } else if (mark >= kFirstLowDotsCode && mark < kFirstUnderlineCode) {
      const std::int16_t underlines = n - 1 == 22 ? CodeAt(column, 24, row) : std::int16_t{0};
      for (const double depth : LowOctaveDotDepths(mark - kFirstLowDotsCode + 1, underlines))
        bottom = std::max(bottom, y + depth * half + dot.bottom);
    }
    const std::int16_t lines = n == kFirstDigitSlot ? CodeAt(column, n + 1, row) : std::int16_t{0};
    if (lines >= kFirstUnderlineCode && lines <= kFirstUnderlineCode + 2)
      bottom = std::max(bottom, y + UnderlineDepth(lines - kFirstUnderlineCode) * half + kUnderlineInk);
    ink.top = std::min(ink.top, top);
    ink.bottom = std::max(ink.bottom, bottom);
  }
  return ink;
}

}  // namespace lor
