#include "render/staff/MarkRoom.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"
#include "render/staff/BarNumber.h"
#include "render/staff/FermataPlace.h"
#include "render/staff/MarkClearance.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/StaffStems.h"
#include "render/staff/WedgePlace.h"

namespace lor {

namespace {

constexpr double kFar = std::numeric_limits<double>::infinity();

// A piece of a row's ink in twips: across the page, and up and down from
// the row's note line (negative above it).
struct InkPiece {
  double left, right, top, bottom;
};

// What a row shows towards the rows beside it: its fermatas and wedges,
// the notes and stems of each column and the bar numbers over it, for a
// staff row its lines, and the bottom of its lyrics; the lines and the
// lyrics run the whole row.
struct RowFace {
  std::vector<InkPiece> marks;
  std::vector<InkPiece> notes;
  bool staff = false;
  double staffTop = 0, staffBottom = 0;
  double lyricsBottom = -kFar;
};

bool RowInGrid(std::int32_t row) {
  return ScoreGrid.InRange(FirstNoteColumn, kSlotFirstMusic, row) &&
         ScoreGrid.InRange(ColumnCount, kSlotLastMusic, row);
}

bool HasRoomMark(std::int32_t row) {
  if (!RowInGrid(row)) return false;
  for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0) continue;
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
      if (IsRoomMark(ScoreGrid.Get(column, slot, row).SymbolCode)) return true;
  }
  return RoomMarkInkThroughRow(row, DisplayRowOfGridRow(row)).has_value();
}

// The row's bar marks, measured as FaceOf measures the row.
std::vector<InkBox> BarMarksOf(std::int32_t row, BarMarksInkOf barMarks) {
  std::vector<InkBox> inks;
  if (barMarks == nullptr || !RowInGrid(row)) return inks;
  const std::int32_t displayRow = DisplayRowOfGridRow(row);
  const MeasuredAsFirstShown measured(displayRow);
  barMarks(row, displayRow, inks);
  return inks;
}

RowFace FaceOf(std::int32_t row, LyricsBottomOf lyricsBottom, const std::vector<InkBox>& barMarks) {
  RowFace face;
  const std::int32_t displayRow = DisplayRowOfGridRow(row);
  const MeasuredAsFirstShown measured(displayRow);
  const double line = SlotToY(kSlotStaffMiddleLine, displayRow);
  face.staff = IsStaffLine(row) != 0;
  face.staffTop = SlotToY(kSlotStaffTopLine, displayRow) - line;
  face.staffBottom = SlotToY(kSlotStaffBottomLine, displayRow) - line;
  if (lyricsBottom != nullptr) face.lyricsBottom = lyricsBottom(row, displayRow) - line;
  for (const InkBox& ink : barMarks) face.marks.push_back({ink.left, ink.right, ink.top - line, ink.bottom - line});
  if (!RowInGrid(row)) return face;
  if (const std::optional<InkBox> ink = RoomMarkInkThroughRow(row, displayRow))
    face.marks.push_back({ink->left, ink->right, ink->top - line, ink->bottom - line});
  // The bar numbers over a system's first row are its ink too.
  for (const InkBox& number : BarNumbersInk(row, displayRow))
    face.notes.push_back({number.left, number.right, number.top - line, number.bottom - line});
  const double head = NoteHeadWidth(1.0);
  for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0) continue;
    const double x = ColumnToX(column, row);
    const double top = ColumnNotesTop(column, row, displayRow), bottom = ColumnNotesBottom(column, row, displayRow);
    if (top <= bottom) face.notes.push_back({x - head, x + head, top - line, bottom - line});
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      if (!IsRoomMark(ScoreGrid.Get(column, slot, row).SymbolCode)) continue;
      if (const std::optional<InkBox> ink = RoomMarkInk(column, slot, row, displayRow))
        face.marks.push_back({ink->left, ink->right, ink->top - line, ink->bottom - line});
    }
  }
  return face;
}

bool Across(const InkPiece& piece, double left, double right) { return piece.right >= left && piece.left <= right; }

// The top of the row's ink under [left, right]; infinite where it has none.
double TopUnder(const RowFace& face, double left, double right) {
  double top = face.staff ? face.staffTop : kFar;
  for (const std::vector<InkPiece>* pieces : {&face.notes, &face.marks})
    for (const InkPiece& piece : *pieces)
      if (Across(piece, left, right)) top = std::min(top, piece.top);
  return top;
}

// The bottom of the row's ink over [left, right], its lyrics included;
// minus infinity where it has none.
double BottomOver(const RowFace& face, double left, double right) {
  double bottom = std::max(face.lyricsBottom, face.staff ? face.staffBottom : -kFar);
  for (const std::vector<InkPiece>* pieces : {&face.notes, &face.marks})
    for (const InkPiece& piece : *pieces)
      if (Across(piece, left, right)) bottom = std::max(bottom, piece.bottom);
  return bottom;
}

// A mark's ink with the half slot more it keeps from lyrics.
std::optional<InkBox> ClearOfLyrics(std::optional<InkBox> ink) {
  if (ink) {
    ink->top -= SlotHeight / 2;
    ink->bottom += SlotHeight / 2;
  }
  return ink;
}

}  // namespace

bool IsRoomMark(std::int16_t code) { return code == kCodeFermata || IsWedgeMark(code) || IsDynamicMark(code); }

std::optional<InkBox> RoomMarkInk(int column, int slot, int row, int displayRow) {
  if (!ScoreGrid.InRange(column, slot, row)) return std::nullopt;
  const std::int16_t code = ScoreGrid.Get(column, slot, row).SymbolCode;
  if (code == kCodeFermata) return FermataInk(column, slot, row, displayRow);
  if (IsDynamicMark(code)) return DynamicInk(column, slot, row, displayRow);
  return WedgeInk(column, slot, row, displayRow);
}

std::optional<InkBox> RoomMarkInkClearOfLyrics(int column, int slot, int row, int displayRow) {
  return ClearOfLyrics(RoomMarkInk(column, slot, row, displayRow));
}

std::optional<InkBox> RoomMarkInkThroughRow(int row, int displayRow) { return WedgeInkThroughRow(row, displayRow); }

std::optional<InkBox> RoomMarkInkThroughRowClearOfLyrics(int row, int displayRow) {
  return ClearOfLyrics(RoomMarkInkThroughRow(row, displayRow));
}

double MarkRoomBetween(std::int32_t upper, std::int32_t lower, bool roomMarks, LyricsBottomOf lyricsBottom,
                       BarMarksInkOf barMarks) {
  const std::vector<InkBox> upperBarMarks = BarMarksOf(upper, barMarks);
  const std::vector<InkBox> lowerBarMarks = BarMarksOf(lower, barMarks);
  if (!roomMarks && upperBarMarks.empty() && lowerBarMarks.empty()) return 0;
  const RowFace above = FaceOf(upper, lyricsBottom, upperBarMarks);
  const RowFace below = FaceOf(lower, nullptr, lowerBarMarks);
  const int voices = VoicesPerSystem();
  const double clear =
      SlotHeight * (upper / voices == lower / voices ? kMarkClearanceSlots : kMarkClearanceFromNextSystemSlots);
  double room = 0;
  for (const InkPiece& m : above.marks) {
    const double top = TopUnder(below, m.left - clear, m.right + clear);
    if (top < kFar) room = std::max(room, m.bottom + clear - top);
  }
  for (const InkPiece& m : below.marks) {
    const double bottom = BottomOver(above, m.left - clear, m.right + clear);
    if (bottom > -kFar) room = std::max(room, bottom + clear - m.top);
  }
  // A row's place rounds to whole slots: a slot more keeps the blank whole.
  return room > 0 ? room + SlotHeight : 0;
}

void LayOutMarkRoom(std::int32_t firstDisplayRow, std::int32_t count, LyricsBottomOf lyricsBottom,
                    BarMarksInkOf barMarks) {
  const WedgeCellsMemo wedgeCells;
  // Each row is met as the lower of one pair and the upper of the next.
  std::map<std::int32_t, bool> roomMarkRows;
  const auto hasRoomMark = [&roomMarkRows](std::int32_t row) {
    const auto [at, added] = roomMarkRows.try_emplace(row, false);
    if (added) at->second = HasRoomMark(row);
    return at->second;
  };
  for (std::int32_t d = std::max(1, firstDisplayRow); d < firstDisplayRow + count; ++d) {
    const std::int32_t upper = GridRowOfDisplayRow(d - 1), lower = GridRowOfDisplayRow(d);
    if (upper < 0 || lower < 0 || upper == lower) continue;
    const double room = MarkRoomBetween(upper, lower, hasRoomMark(upper) || hasRoomMark(lower), lyricsBottom, barMarks);
    if (room > 0) SetRowLeastHeight(lower, room);
  }
}

}  // namespace lor
