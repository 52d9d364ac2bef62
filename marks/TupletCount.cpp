#include "marks/TupletCount.h"

#include <algorithm>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"

namespace lor {

namespace {

constexpr int kDigitSlot = 23;
constexpr std::int16_t kTupletStartCode = 16;

std::int16_t CodeAt(std::int32_t column, std::int32_t row) {
  return ScoreGrid.InRange(column, kDigitSlot, row) ? ScoreGrid.Get(column, kDigitSlot, row).SymbolCode
                                                    : std::int16_t{0};
}

}  // namespace

std::int32_t TupletNoteCount(std::int32_t headColumn, std::int32_t tailColumn, std::int32_t row,
                             const std::function<bool(std::int16_t)>& counts) {
  std::int32_t n = 0;
  for (std::int32_t c = headColumn; c <= tailColumn; ++c)
    if (counts(CodeAt(c, row))) ++n;
  const std::int32_t voices = std::max(1, Settings.Int(si::VoiceCount));
  if (row / voices == 0 || headColumn != FirstNoteColumn - 1) return n;
  // Back along the previous system's row to its start cell; without one
  // the notes there belong to no tuplet of this one.
  std::int32_t carried = n;
  for (std::int32_t c = ColumnCount; c >= FirstColumn; --c) {
    const std::int16_t code = CodeAt(c, row - voices);
    if (code == kTupletStartCode) return carried;
    if (counts(code)) ++carried;
  }
  return n;
}

}  // namespace lor
