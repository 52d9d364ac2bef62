// Two-point span marks of the staff page: tuplets over numbered notes,
// ties, ending brackets with their text, opening and closing wedges (the
// start and end cells 16/17, 32/33, 34/35, 36/37, 38/39, and the text tags
// "357头", "357尾", "延音头", "延音尾" of numbered notes with their tie
// chain), and octave lines where they cross a row break. A start cell
// records where the mark begins; its end cell draws the mark from there.
// Marks still open at a row's end are drawn to the row end and go on from
// the start of the next row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "lorstaff/render/CellDispatch.h"

namespace lor::lorstaff {

// An open mark: where it starts (column 0 = none) and where its last end
// was drawn. A mark carried over from the row above starts at the row
// start with `carried` set.
struct SpanRecord {
  std::int32_t column = 0, slot = 0, row = 0, state = 0;
  std::int32_t endColumn = 0, endSlot = 0;
  bool carried = false;
  void ClearStart() {
    column = slot = row = state = 0;
    carried = false;
  }
};

inline SpanRecord PendingTupletStart;
inline SpanRecord PendingLineSpan;  // the ending bracket
inline SpanRecord WedgeOpenRecord;
inline SpanRecord WedgeCloseRecord;

// One tie record per slot -3..45; state 1 = begun by a "延音头" text or the
// numbered tie chain, 2 = begun by a tie start cell.
class PendingTieSlots {
 public:
  static constexpr int kFirst = -3;
  static constexpr int kLast = 45;
  static constexpr bool Valid(int slot) { return slot >= kFirst && slot <= kLast; }
  SpanRecord& operator[](int slot) { return records_[static_cast<std::size_t>(slot - kFirst)]; }
  void Clear() { records_.fill(SpanRecord{}); }

 private:
  std::array<SpanRecord, kLast - kFirst + 1> records_{};
};
inline PendingTieSlots PendingArcTable;

// Every redraw starts with no open mark.
void ClearSpanRecords();

// The editing aid at a mark's cell on the screen: the label at
// (x - 60, y - 100) in the text face, at 10 × FontScale when sized, in
// the canvas's current size otherwise; never on paper, and not while
// control marks are hidden.
void ControlLabel(const CellPoint& p, const char* text, bool sized);

// The cells of the two-point marks (codes 16, 17, 32..39).
void DrawSpanCell(std::int16_t code, const CellPoint& p);

// A numbered note: the tie chain of its slot, then its text tag.
void NumberedNoteSpans(const CellPoint& p, const std::string& text);

// After each column of a row: at the first column the ending bracket
// starts anew from the row start; after the last column the marks still
// open are drawn to the row end and carried to the next row.
void SpanColumnEnd(std::int32_t column, std::int32_t row, std::int32_t displayRow);

// Notes on the digit line between a tuplet's start and end cell.
std::int32_t TupletCount(std::int32_t headColumn, std::int32_t tailColumn, std::int32_t row);
// A tuplet of marker cells holds 2 to 7 notes; one closed by a "357尾" tag
// is drawn whatever its count.
bool TupletShown(std::int32_t count, bool closedByTag);

// Before drawing: the count of every tuplet of the shown rows goes into
// its start cell (the performance reads it there). Run over the shown rows
// in order, as the redraw meets them.
class TupletCountPass {
 public:
  void Row(std::int32_t row);

 private:
  SpanRecord head_;
};

}  // namespace lor::lorstaff
