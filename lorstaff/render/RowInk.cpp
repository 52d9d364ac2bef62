#include "lorstaff/render/RowInk.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ArcTagNames.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "lorstaff/marks/JumpWordPlace.h"
#include "lorstaff/render/CellDispatch.h"
#include "marks/ArcTag.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/staff/MarkRoom.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffSegno.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTuplet.h"

namespace lor::lorstaff {

namespace {

// The staff's top line.
constexpr int kTopLineSlot = 19;
// Where a row without ink has it.
constexpr double kFarAbove = -1e9, kFarBelow = 1e9;

bool IsNoteCode(std::int16_t code) {
  return code == kCodeStaffNote || code == -1 || code == 1 || code == 2 || code == 3 || code == -2 || code == -3 ||
         code == -5;
}

// The ink in twips of each of the row's mark cells in the column: a
// fermata, a dynamic or a wedge by its ink where it is drawn (a wedge at
// its start, or where it comes in from the row before) and the blank it
// keeps from lyrics, a glyph mark by its glyph's ink on its cell's point,
// an octave mark by its text where it is drawn (clear of its notes and
// their ties), an octave line by the height its text is moved to, any
// other mark a slot either side of its slot; across, a mark not drawn as
// a glyph takes its column's width either side.
class MarkInkReader {
 public:
  MarkInkReader(std::int32_t row, std::int32_t displayRow) : row_(row), displayRow_(displayRow) {}

  template <typename Take>
  void Column(std::int32_t column, const Take& take) {
    const double x = ColumnToX(column, row_);
    const double width = ColumnToX(column + 1, row_) - x;
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      const ScoreCell& cell = ScoreGrid.Get(column, slot, row_);
      if (IsStaffLine(row_) != 0 && !cell.CellText.empty())
        if (const std::optional<TupletInk> tuplet = TaggedTupletInk(column, cell.CellText)) TakeTuplet(*tuplet, take);
      const std::int16_t code = cell.SymbolCode;
      if (code == 0 || IsNoteCode(code)) continue;
      if (code == kCodeTupletStart && IsStaffLine(row_) != 0) {
        if (const std::optional<TupletInk> tuplet = MarkedTupletInk(column)) TakeTuplet(*tuplet, take);
        continue;
      }
      if (IsStaffLine(row_) != 0 && IsStaffOctaveMarkCode(code)) {
        take(InkBox{x - width, OctaveMarkTop(code, column, slot, row_, displayRow_), x + width,
                    OctaveMarkBottom(code, column, slot, row_, displayRow_)});
        continue;
      }
      if (IsRoomMark(code)) {
        if (const std::optional<InkBox> mark = RoomMarkInkClearOfLyrics(column, slot, row_, displayRow_)) take(*mark);
        continue;
      }
      double y = SlotToY(slot, displayRow_);
      InkBox ink{-width, -SlotHeight, width, SlotHeight};
      if (const std::int32_t glyph = MarkGlyphOfCode(code); glyph > 0 && glyph <= 255) {
        ink = GlyphInk(glyph);
      } else if (IsStaffLine(row_) != 0 && IsOctaveLineCode(code)) {
        y = OctaveLineY(code, column, slot, row_, displayRow_);
      }
      take(InkBox{x + ink.left, y + ink.top, x + ink.right, y + ink.bottom});
    }
  }

  // The wedges that run through the whole row, without a cell on it.
  template <typename Take>
  void ThroughRow(const Take& take) const {
    if (const std::optional<InkBox> mark = RoomMarkInkThroughRowClearOfLyrics(row_, displayRow_)) take(*mark);
  }

 private:
  template <typename Take>
  static void TakeTuplet(const TupletInk& tuplet, const Take& take) {
    take(tuplet.count);
    if (tuplet.bracket) take(*tuplet.bracket);
  }

  // A tuplet's count and bracket, from its start to the end mark after it
  // on the row.
  std::optional<TupletInk> MarkedTupletInk(std::int32_t column) const {
    for (std::int32_t c = column; c <= ColumnCount; ++c)
      for (int slot = kSlotFirstMusic; slot <= kSlotBarLine; ++slot)
        if (ScoreGrid.Get(c, slot, row_).SymbolCode == kCodeTupletEnd)
          return StaffTupletInk(column, c, row_, displayRow_);
    return std::nullopt;
  }

  // The count and bracket of a tuplet whose head the cell's marks hold
  // (an imported triplet, one of the arc tools), from there to its tail on
  // the row; a tuplet that goes on to the next row is drawn as an arch.
  std::optional<TupletInk> TaggedTupletInk(std::int32_t column, const std::string& text) const {
    ArcShape head;
    if (!FindArcTag(text, kTupletHead, head) || head.Pair == 0) return std::nullopt;
    for (std::int32_t c = column; c <= ColumnCount; ++c)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const std::string& tailText = ScoreGrid.Get(c, slot, row_).CellText;
        ArcShape tail;
        if (!tailText.empty() && FindArcTag(tailText, kTupletTail, tail) && tail.Pair == head.Pair)
          return StaffTupletInk(column, c, row_, displayRow_);
      }
    return std::nullopt;
  }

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

// Hands each column of the row that holds something to `notes` and the
// ink of every mark of the row to `marks`.
template <typename Notes, typename Marks>
void ReadRowInk(std::int32_t row, std::int32_t displayRow, const Notes& notes, const Marks& marks) {
  MarkInkReader reader(row, displayRow);
  for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0) continue;
    notes(column);
    reader.Column(column, marks);
  }
  reader.ThroughRow(marks);
}

}  // namespace

double RowInkBottom(std::int32_t row, std::int32_t displayRow) {
  double bottom = kFarAbove;
  if (!RowInGrid(row)) return bottom;
  ReadRowInk(
      row, displayRow,
      [&](std::int32_t column) { bottom = std::max(bottom, ColumnNotesBottom(column, row, displayRow)); },
      [&bottom](const InkBox& ink) { bottom = std::max(bottom, ink.bottom); });
  // The jump words under it, with the blank the marks keep from lyrics.
  std::vector<InkBox> words;
  JumpWordsInkUnder(row, displayRow, words);
  for (const InkBox& word : words) bottom = std::max(bottom, word.bottom + SlotHeight / 2);
  return bottom;
}

double RowInkTop(std::int32_t row, std::int32_t displayRow) {
  double top = kFarBelow;
  if (IsStaffLine(row) != 0) top = SlotToY(kTopLineSlot, displayRow);
  if (!RowInGrid(row)) return top;
  if (const std::optional<double> segnos = StaffSegnosTop(displayRow, -1e9, 1e9)) top = std::min(top, *segnos);
  ReadRowInk(
      row, displayRow, [&](std::int32_t column) { top = std::min(top, ColumnNotesTop(column, row, displayRow)); },
      [&top](const InkBox& ink) { top = std::min(top, ink.top); });
  return top;
}

void RowInkBoxes(std::int32_t row, std::int32_t displayRow, std::vector<InkBox>& boxes) {
  boxes.clear();
  if (!RowInGrid(row)) return;
  if (const std::optional<double> segnos = StaffSegnosTop(displayRow, -1e9, 1e9))
    boxes.push_back({ColumnToX(FirstNoteColumn, row), *segnos, ColumnToX(ColumnCount, row), *segnos});
  ReadRowInk(
      row, displayRow,
      [&](std::int32_t column) {
        // A head set beside its stem on either side.
        const double x = ColumnToX(column, row);
        const double width = NoteHeadWidth(1.0);
        boxes.push_back({x - width, ColumnNotesTop(column, row, displayRow), x + width,
                         ColumnNotesBottom(column, row, displayRow)});
      },
      [&boxes](const InkBox& ink) { boxes.push_back(ink); });
  std::vector<InkBox> words;
  JumpWordsInkUnder(row, displayRow, words);
  for (InkBox word : words) {
    word.bottom += SlotHeight / 2;
    boxes.push_back(word);
  }
}

double RowMarksBottomOver(std::int32_t row, std::int32_t displayRow, double left, double right) {
  double bottom = kFarAbove;
  if (!RowInGrid(row)) return bottom;
  ReadRowInk(
      row, displayRow, [](std::int32_t) {},
      [&](const InkBox& ink) {
        if (ink.right >= left && ink.left <= right) bottom = std::max(bottom, ink.bottom);
      });
  return bottom;
}

}  // namespace lor::lorstaff
