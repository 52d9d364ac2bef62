// Lorstaff's numbered notes of a column as its cell drawing draws them: the
// digit, octave dots that make room for the underline cell under the note,
// and the underlines of that cell.
#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/NumberedNoteInk.h"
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
    if (top < ink.top) ink.dotOnTop = mark >= kFirstHighDotsCode && mark < kFirstLowDotsCode;
    if (bottom > ink.bottom) ink.dotAtBottom = mark >= kFirstLowDotsCode && mark < kFirstUnderlineCode;
    ink.top = std::min(ink.top, top);
    ink.bottom = std::max(ink.bottom, bottom);
    ink.halfWidth = lorstaff::DigitHalfWidth;
  }
  return ink;
}

}  // namespace lor
