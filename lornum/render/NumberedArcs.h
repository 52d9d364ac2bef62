// Ties, slurs, tuplet arcs, text spans and wedges of numbered rows. A head
// mark records where the mark starts; its tail draws the curve or bracket
// from there to itself. The records carry open marks from column to column
// and row to row during a redraw.
#pragma once

#include <array>
#include <cstdint>

namespace lor::lornum {

struct PendingArc {
  std::int32_t startColumn = 0;  // 0 = no open mark
  std::int32_t startSlot = 0;
  std::int32_t startRow = 0;
  std::int32_t kind = 0;
  std::int32_t endColumn = 0;
  std::int32_t endSlot = 0;
  void ClearStart() { startColumn = startSlot = startRow = kind = 0; }
};

extern PendingArc PendingTuplet;
extern PendingArc PendingSlur;
extern PendingArc PendingTextSpan;
extern PendingArc PendingOpenWedge;
extern PendingArc PendingCloseWedge;

// One record per slot -3..44: the open tie of that slot.
class PendingArcSlots {
 public:
  static constexpr int kFirst = -3;
  static constexpr int kLast = 44;
  PendingArc& operator[](int slot) { return records_[static_cast<std::size_t>(slot - kFirst)]; }
  static constexpr bool Valid(int slot) { return slot >= kFirst && slot <= kLast; }
  void ClearAll() { records_.fill(PendingArc{}); }

 private:
  std::array<PendingArc, kLast - kFirst + 1> records_{};
};
extern PendingArcSlots PendingArcTable;

// Empties every record (a new score, or a test).
void ClearPendingArcs();

// Every head and tail takes the cell's point in twips, the cell and the
// display row it is drawn on.
void TupletHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                std::int32_t displayRow);
void TupletTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                std::int32_t displayRow);
void SlurHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
              std::int32_t displayRow);
void SlurTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
              std::int32_t displayRow);
void TieHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
             std::int32_t displayRow);
void TieTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
             std::int32_t displayRow);
void TextSpanHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                  std::int32_t displayRow);
void TextSpanTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                  std::int32_t displayRow);
void OpenWedgeHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                   std::int32_t displayRow);
void OpenWedgeTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                   std::int32_t displayRow);
void CloseWedgeHead(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                    std::int32_t displayRow);
void CloseWedgeTail(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row,
                    std::int32_t displayRow);

// Run after every column of a row: plant starts for marks continued from
// the previous line at the row start, draw the first halves of marks still
// open at the row end (the staff rows' arcs among them).
void ArcLineBoundary(std::int32_t column, std::int32_t slot, std::int32_t displayRow);
void CloseArcsAtLineEnd(std::int32_t column, std::int32_t slot, std::int32_t displayRow);

// Run after every column of a row as well: after the last, the pieces of
// the wedges that cross a row break on the row (render/staff/WedgePlace.h).
void WedgesAtLineEnd(std::int32_t column, std::int32_t displayRow);

}  // namespace lor::lornum
