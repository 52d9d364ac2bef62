#include "lornum/render/StaffRowInk.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScanSteps.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/MarkRoom.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/StaffGlyphs.h"

namespace lor::lornum {

namespace {

constexpr int kNoteLineSlot = 23;
constexpr int kTopLineSlot = 19;
constexpr int kBottomLineSlot = 27;

bool IsNoteCode(std::int16_t code) {
  return code == kCodeStaffNote || code == -1 || code == 1 || code == 2 || code == 3 || code == -2 || code == -3 ||
         code == -5;
}

// The music glyph the cell drawer paints for a mark code on its cell's
// point, or 0 for a mark drawn otherwise.
std::int32_t MarkGlyph(std::int16_t code) {
  switch (code) {
    case 7: return 96;
    case 91: return 78;
    case 96: return 109;
    case 100: return 88;
    case 103: return 90;
    case 105: return 87;
    default: break;
  }
  if ((code >= 1000 && code <= 1020) || (code >= 1512 && code <= 1532)) {
    const std::int32_t glyph = SymbolGlyphTable[code <= 1020 ? code : code - 512].Glyph;
    if (glyph != 83 && glyph != 84) return glyph;
  }
  return 0;
}

class InkReader {
 public:
  InkReader(std::int32_t row, std::int32_t displayRow) : row_(row), displayRow_(displayRow) {
    top_ = SlotToY(kTopLineSlot, displayRow);
    bottom_ = SlotToY(kBottomLineSlot, displayRow);
  }

  void Column(std::int32_t column) {
    if (ScoreGrid.Get(column, kSlotOccupancy, row_).SymbolCode == 0) return;
    top_ = std::min(top_, ColumnNotesTop(column, row_, displayRow_));
    bottom_ = std::max(bottom_, ColumnNotesBottom(column, row_, displayRow_));
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      ++ScanSteps;
      const std::int16_t code = ScoreGrid.Get(column, slot, row_).SymbolCode;
      if (code == 0 || IsNoteCode(code)) continue;
      Mark(code, column, slot);
    }
  }

  double Top() const { return top_; }
  double Bottom() const { return bottom_; }

 private:
  // A fermata or a wedge by its ink where it is drawn and the blank it
  // keeps from lyrics, a glyph mark by its glyph's ink, an octave mark by
  // its text where it is drawn (clear of its notes and their ties), an
  // octave line by the height its text is moved to, any other mark a slot
  // either side of its slot.
  void Mark(std::int16_t code, std::int32_t column, int slot) {
    if (IsStaffOctaveMarkCode(code)) {
      top_ = std::min(top_, OctaveMarkTop(code, column, slot, row_, displayRow_));
      bottom_ = std::max(bottom_, OctaveMarkBottom(code, column, slot, row_, displayRow_));
      return;
    }
    if (IsRoomMark(code)) {
      if (const std::optional<InkBox> mark = RoomMarkInkClearOfLyrics(column, slot, row_, displayRow_, false)) {
        top_ = std::min(top_, mark->top);
        bottom_ = std::max(bottom_, mark->bottom);
      }
      return;
    }
    double y = SlotToY(slot, displayRow_);
    double above = SlotHeight, below = SlotHeight;
    if (const std::int32_t glyph = MarkGlyph(code); glyph > 0 && glyph <= 255) {
      const InkBox& box = GlyphInk(glyph);
      above = -box.top;
      below = box.bottom;
    } else if (IsOctaveLineCode(code)) {
      y = OctaveLineY(code, column, slot, row_, displayRow_);
    }
    top_ = std::min(top_, y - above);
    bottom_ = std::max(bottom_, y + below);
  }

  const InkBox& GlyphInk(std::int32_t glyph) {
    auto found = glyphs_.find(glyph);
    if (found == glyphs_.end()) found = glyphs_.emplace(glyph, StaffGlyphInk(glyph)).first;
    return found->second;
  }

  std::int32_t row_, displayRow_;
  double top_ = 0, bottom_ = 0;
  std::map<std::int32_t, InkBox> glyphs_;
};

}  // namespace

StaffInkReach StaffRowInkReach(std::int32_t row) {
  // Measured on the first shown row, whose place takes no walk over the
  // rows before it; the ink lies as far from the note line on every row.
  const std::int32_t displayRow = Settings.Int(si::FirstShownRow);
  InkReader ink(row, displayRow);
  if (ScoreGrid.InRange(FirstNoteColumn, kSlotFirstMusic, row) &&
      ScoreGrid.InRange(ColumnCount, kSlotLastMusic, row))
    for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) ink.Column(column);
  const double noteLine = SlotToY(kNoteLineSlot, displayRow);
  return {ink.Bottom() - noteLine, noteLine - ink.Top()};
}

}  // namespace lor::lornum
