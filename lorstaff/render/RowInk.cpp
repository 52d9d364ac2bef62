#include "lorstaff/render/RowInk.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "lorstaff/render/CellDispatch.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/MarkRoom.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffSegno.h"

namespace lor::lorstaff {

namespace {

// The staff's top line.
constexpr int kTopLineSlot = 19;

bool IsNoteCode(std::int16_t code) {
  return code == kCodeStaffNote || code == -1 || code == 1 || code == 2 || code == 3 || code == -2 || code == -3 ||
         code == -5;
}

// The top and bottom in twips of the ink of the row's mark cells in the
// column: a fermata or a wedge by its ink where it is drawn (a wedge at
// its start, or where it comes in from the row before) and the blank it
// keeps from lyrics, a glyph mark by its glyph's ink on its cell's point,
// an octave mark by its text where it is drawn (clear of its notes and
// their ties), an octave line by the height its text is moved to, any
// other mark a slot either side of its slot.
struct MarkInk {
  double top = 1e9, bottom = -1e9;
};

class MarkInkReader {
 public:
  MarkInkReader(std::int32_t row, std::int32_t displayRow) : row_(row), displayRow_(displayRow) {}

  void Column(std::int32_t column, MarkInk& ink) {
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      const std::int16_t code = ScoreGrid.Get(column, slot, row_).SymbolCode;
      if (code == 0 || IsNoteCode(code)) continue;
      if (IsStaffLine(row_) != 0 && IsStaffOctaveMarkCode(code)) {
        ink.top = std::min(ink.top, OctaveMarkTop(code, column, slot, row_, displayRow_));
        ink.bottom = std::max(ink.bottom, OctaveMarkBottom(code, column, slot, row_, displayRow_));
        continue;
      }
      if (IsRoomMark(code)) {
        if (const std::optional<InkBox> mark = RoomMarkInkClearOfLyrics(column, slot, row_, displayRow_, true)) {
          ink.top = std::min(ink.top, mark->top);
          ink.bottom = std::max(ink.bottom, mark->bottom);
        }
        continue;
      }
      double y = SlotToY(slot, displayRow_);
      double above = SlotHeight, below = SlotHeight;
      if (const std::int32_t glyph = MarkGlyphOfCode(code); glyph > 0 && glyph <= 255) {
        const InkBox& box = GlyphInk(glyph);
        above = -box.top;
        below = box.bottom;
      } else if (IsStaffLine(row_) != 0 && IsOctaveLineCode(code)) {
        y = OctaveLineY(code, column, slot, row_, displayRow_);
      }
      ink.top = std::min(ink.top, y - above);
      ink.bottom = std::max(ink.bottom, y + below);
    }
  }

 private:
  const InkBox& GlyphInk(std::int32_t glyph) {
    auto found = glyphs_.find(glyph);
    if (found == glyphs_.end()) found = glyphs_.emplace(glyph, StaffGlyphInk(glyph)).first;
    return found->second;
  }

  std::int32_t row_, displayRow_;
  std::map<std::int32_t, InkBox> glyphs_;
};

bool RowInGrid(std::int32_t row) {
  return ScoreGrid.InRange(FirstNoteColumn, kSlotFirstMusic, row) &&
         ScoreGrid.InRange(ColumnCount, kSlotLastMusic, row);
}

}  // namespace

double RowInkBottom(std::int32_t row, std::int32_t displayRow) {
  MarkInk ink;
  if (!RowInGrid(row)) return ink.bottom;
  MarkInkReader marks(row, displayRow);
  for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0) continue;
    ink.bottom = std::max(ink.bottom, ColumnNotesBottom(column, row, displayRow));
    marks.Column(column, ink);
  }
  return ink.bottom;
}

double RowInkTop(std::int32_t row, std::int32_t displayRow) {
  MarkInk ink;
  if (IsStaffLine(row) != 0) ink.top = SlotToY(kTopLineSlot, displayRow);
  if (!RowInGrid(row)) return ink.top;
  if (const std::optional<double> segnos = StaffSegnosTop(displayRow, -1e9, 1e9))
    ink.top = std::min(ink.top, *segnos);
  MarkInkReader marks(row, displayRow);
  for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0) continue;
    ink.top = std::min(ink.top, ColumnNotesTop(column, row, displayRow));
    marks.Column(column, ink);
  }
  return ink.top;
}

}  // namespace lor::lorstaff
