#include "render/staff/WedgePlace.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "platform/Surface.h"
#include "render/ArcLift.h"
#include "render/Coordinates.h"
#include "render/staff/FermataPlace.h"
#include "render/staff/OctaveMark.h"

namespace lor {

namespace {

// The blank between a wedge and the notes beside it, in slots.
constexpr double kWedgeBlank = 1.0;

bool IsWedgeStart(std::int16_t code) { return code == kCodeOpeningWedgeStart || code == kCodeClosingWedgeStart; }
bool IsWedgeEnd(std::int16_t code) { return code == kCodeOpeningWedgeEnd || code == kCodeClosingWedgeEnd; }
std::int16_t StartOfWedge(std::int16_t end) {
  return end == kCodeOpeningWedgeEnd ? kCodeOpeningWedgeStart : kCodeClosingWedgeStart;
}

// A wedge cell of one kind (opening or closing) on a row, in the order the
// redraw meets the cells: column by column, slot by slot.
struct WedgeCell {
  int column = 0, slot = 0, row = 0;
  bool start = false;
};

bool Before(const WedgeCell& a, const WedgeCell& b) {
  return a.column < b.column || (a.column == b.column && a.slot < b.slot);
}

// A row's wedge cells, the opening wedges' and the closing wedges', each
// in order.
struct RowWedgeCells {
  std::vector<WedgeCell> opening, closing;
};

RowWedgeCells ReadRowWedgeCells(int row) {
  RowWedgeCells cells;
  if (row < 0 || !ScoreGrid.InRange(ColumnCount, kSlotLastMusic, row)) return cells;
  for (int c = FirstColumn; c <= ColumnCount; ++c) {
    if (ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      const std::int16_t code = ScoreGrid.Get(c, s, row).SymbolCode;
      if (code == kCodeOpeningWedgeStart || code == kCodeOpeningWedgeEnd)
        cells.opening.push_back({c, s, row, code == kCodeOpeningWedgeStart});
      else if (code == kCodeClosingWedgeStart || code == kCodeClosingWedgeEnd)
        cells.closing.push_back({c, s, row, code == kCodeClosingWedgeStart});
    }
  }
  return cells;
}

// The rows' cells kept while a WedgeCellsMemo lives.
using KeptCells = std::map<int, RowWedgeCells>;
KeptCells* keptCells = nullptr;

// The row's cells of the kind of `startCode`, in order.
std::vector<WedgeCell> CellsOfKind(int row, std::int16_t startCode) {
  const auto ofKind = [startCode](const RowWedgeCells& cells) {
    return startCode == kCodeOpeningWedgeStart ? cells.opening : cells.closing;
  };
  if (keptCells == nullptr) return ofKind(ReadRowWedgeCells(row));
  const auto [at, added] = keptCells->try_emplace(row);
  if (added) at->second = ReadRowWedgeCells(row);
  return ofKind(at->second);
}

// The end a start pairs with: the next cell of its kind, on its row or on
// the voice's rows of the systems after, where that is an end.
std::optional<WedgeCell> EndOf(const WedgeCell& start, std::int16_t startCode) {
  const int voices = VoicesPerSystem();
  for (int k = 0; k <= kWedgeRowBreaksMost; ++k) {
    for (const WedgeCell& cell : CellsOfKind(start.row + k * voices, startCode)) {
      if (k == 0 && !Before(start, cell)) continue;
      if (cell.start) return std::nullopt;
      return cell;
    }
  }
  return std::nullopt;
}

// The start an end pairs with: the cell of its kind before it, on its row
// or on the voice's rows of the systems before, where that is a start.
std::optional<WedgeCell> StartOf(const WedgeCell& end, std::int16_t startCode) {
  const int voices = VoicesPerSystem();
  for (int k = 0; k <= kWedgeRowBreaksMost; ++k) {
    const std::vector<WedgeCell> cells = CellsOfKind(end.row - k * voices, startCode);
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
      if (k == 0 && !Before(*cell, end)) continue;
      if (!cell->start) return std::nullopt;
      return *cell;
    }
  }
  return std::nullopt;
}

// Where a piece coming in from the row before starts, and where a piece
// going on to the next row ends.
float RowStartColumn() { return static_cast<float>(FirstNoteColumn - 1); }
float RowEndColumn() { return static_cast<float>(ColumnCount - 1); }

// The piece on `row` of the wedge from `start` to `end`: its share of the
// wedge's length, counted in columns from where each piece is drawn.
WedgePiece PieceOn(const WedgeCell& start, const WedgeCell& end, std::int16_t startCode, int row) {
  const double drawnRowStart = FirstNoteColumn - 0.5;
  const auto length = [&](int r) {
    if (r == start.row && r == end.row) return static_cast<double>(end.column - start.column);
    if (r == start.row) return RowEndColumn() - static_cast<double>(start.column);
    if (r == end.row) return std::max(0.5, end.column - drawnRowStart);
    return RowEndColumn() - drawnRowStart;
  };
  double before = 0, total = 0;
  for (int r = start.row; r <= end.row; r += VoicesPerSystem()) {
    if (r < row) before += length(r);
    total += length(r);
  }
  const double from = total > 0 ? before / total : 0, to = total > 0 ? (before + length(row)) / total : 1;
  const bool opening = startCode == kCodeOpeningWedgeStart;
  const auto half = [opening](double t) { return kWedgeHalfOpening * (opening ? t : 1 - t); };
  WedgePiece piece;
  piece.first = row == start.row ? static_cast<float>(start.column) : RowStartColumn();
  piece.last = row == end.row ? static_cast<float>(end.column) : RowEndColumn();
  piece.fromHalf = half(from);
  piece.toHalf = half(to);
  piece.sideSlot = start.slot;
  return piece;
}

// The wedge the voice's rows of the systems before leave open into the
// row, when the row has no cell of its kind: its start and end.
std::optional<std::pair<WedgeCell, WedgeCell>> WedgeThrough(int row, std::int16_t startCode) {
  const int voices = VoicesPerSystem();
  for (int k = 1; k <= kWedgeRowBreaksMost; ++k) {
    const std::vector<WedgeCell> cells = CellsOfKind(row - k * voices, startCode);
    if (cells.empty()) continue;
    if (!cells.back().start) return std::nullopt;
    const std::optional<WedgeCell> end = EndOf(cells.back(), startCode);
    if (!end || end->row <= row) return std::nullopt;
    return std::pair{cells.back(), *end};
  }
  return std::nullopt;
}

constexpr std::int16_t kWedgeStartCodes[] = {kCodeOpeningWedgeStart, kCodeClosingWedgeStart};

}  // namespace

WedgeCellsMemo::WedgeCellsMemo() {
  if (keptCells != nullptr) return;
  keptCells = new KeptCells;
  owner_ = true;
}

WedgeCellsMemo::~WedgeCellsMemo() {
  if (!owner_) return;
  delete keptCells;
  keptCells = nullptr;
}

bool IsWedgeMark(std::int16_t code) { return IsWedgeStart(code) || IsWedgeEnd(code); }

double LineInkReach(const Surface& target, int penPixels) {
  return (std::max(1, penPixels) / 2.0 + 1) * target.TwipsPerPixelY();
}

double WedgeMiddleSlot(int first, int last, int markSlot, int row, int displayRow) {
  const bool over = markSlot < kSlotStaffMiddleLine;
  const double line = SlotToY(kSlotStaffMiddleLine, displayRow);
  // The notes' edge on that side: the staff's outer line, or the digits'
  // line of a numbered row, and every note and fermata of the columns.
  double top = line - DigitHalfHeight, bottom = line + DigitHalfHeight;
  if (IsStaffLine(row) != 0) {
    top = SlotToY(kSlotStaffTopLine, displayRow);
    bottom = SlotToY(kSlotStaffBottomLine, displayRow);
  }
  for (int c = std::max(first, FirstNoteColumn); c <= std::min(last, ColumnCount); ++c) {
    if (!ScoreGrid.InRange(c, kSlotOccupancy, row) || ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode == 0) continue;
    top = std::min(top, ColumnNotesTop(c, row, displayRow));
    bottom = std::max(bottom, ColumnNotesBottom(c, row, displayRow));
    // A numbered row's bar lines reach past its digits, as far as a
    // staff's lines.
    if (IsStaffLine(row) == 0 && EndsBar(ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode)) {
      top = std::min(top, static_cast<double>(SlotToY(kSlotStaffTopLine, displayRow)));
      bottom = std::max(bottom, static_cast<double>(SlotToY(kSlotStaffBottomLine, displayRow)));
    }
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      if (ScoreGrid.Get(c, s, row).SymbolCode != kCodeFermata) continue;
      const InkBox fermata = FermataInk(c, s, row, displayRow);
      top = std::min(top, fermata.top);
      bottom = std::max(bottom, fermata.bottom);
    }
  }
  const double slot = SlotHeight;
  if (slot <= 0) return markSlot;
  const double reach = (kWedgeBlank + kWedgeHalfOpening) * slot + WedgeLineReach();
  const double middle = (over ? top - reach : bottom + reach) + kArcLift;
  return kSlotStaffMiddleLine + (middle - line) / slot;
}

std::optional<WedgePiece> WedgePieceOfMark(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return std::nullopt;
  const std::int16_t code = ScoreGrid.Get(column, slot, row).SymbolCode;
  if (IsWedgeStart(code)) {
    const WedgeCell start{column, slot, row, true};
    const std::optional<WedgeCell> end = EndOf(start, code);
    if (!end) return std::nullopt;
    return PieceOn(start, *end, code, row);
  }
  if (!IsWedgeEnd(code)) return std::nullopt;
  const WedgeCell end{column, slot, row, false};
  const std::optional<WedgeCell> start = StartOf(end, StartOfWedge(code));
  // A wedge within the row is its start cell's.
  if (!start || start->row == row) return std::nullopt;
  return PieceOn(*start, end, StartOfWedge(code), row);
}

std::vector<WedgePiece> WedgePiecesOverRowBreaks(int row) {
  std::vector<WedgePiece> pieces;
  for (const std::int16_t startCode : kWedgeStartCodes) {
    const std::vector<WedgeCell> cells = CellsOfKind(row, startCode);
    if (cells.empty()) {
      if (const auto through = WedgeThrough(row, startCode))
        pieces.push_back(PieceOn(through->first, through->second, startCode, row));
      continue;
    }
    // Only the row's first cell can end a wedge begun before it, and only
    // its last begin one that goes on after it.
    if (!cells.front().start) {
      if (const std::optional<WedgeCell> start = StartOf(cells.front(), startCode); start && start->row != row)
        pieces.push_back(PieceOn(*start, cells.front(), startCode, row));
    }
    if (cells.back().start) {
      if (const std::optional<WedgeCell> end = EndOf(cells.back(), startCode); end && end->row != row)
        pieces.push_back(PieceOn(cells.back(), *end, startCode, row));
    }
  }
  return pieces;
}

double WedgePieceMiddleSlot(const WedgePiece& piece, int row, int displayRow) {
  return WedgeMiddleSlot(static_cast<int>(piece.first), static_cast<int>(piece.last), piece.sideSlot, row, displayRow);
}

namespace {

InkBox PieceInk(const WedgePiece& piece, int row, int displayRow) {
  const double middle = WedgePieceMiddleSlot(piece, row, displayRow);
  const double pen = WedgeLineReach();
  const double half = std::max(piece.fromHalf, piece.toHalf);
  // A piece from the row's start is drawn from half a column on.
  const float drawnFirst = piece.first < FirstNoteColumn ? piece.first + 0.5f : piece.first;
  InkBox ink;
  ink.left = FractionalColumnToX(drawnFirst, row) - pen;
  ink.right = FractionalColumnToX(piece.last, row) + pen;
  ink.top = SlotToY(middle - half, displayRow) - kArcLift - pen;
  ink.bottom = SlotToY(middle + half, displayRow) - kArcLift + pen;
  return ink;
}

}  // namespace

std::optional<InkBox> WedgeInk(int column, int slot, int row, int displayRow) {
  const std::optional<WedgePiece> piece = WedgePieceOfMark(column, slot, row);
  if (!piece) return std::nullopt;
  return PieceInk(*piece, row, displayRow);
}

std::optional<InkBox> WedgeInkThroughRow(int row, int displayRow) {
  std::optional<InkBox> ink;
  for (const std::int16_t startCode : kWedgeStartCodes) {
    if (!CellsOfKind(row, startCode).empty()) continue;
    const auto through = WedgeThrough(row, startCode);
    if (!through) continue;
    const InkBox piece = PieceInk(PieceOn(through->first, through->second, startCode, row), row, displayRow);
    if (!ink) {
      ink = piece;
      continue;
    }
    ink->left = std::min(ink->left, piece.left);
    ink->right = std::max(ink->right, piece.right);
    ink->top = std::min(ink->top, piece.top);
    ink->bottom = std::max(ink->bottom, piece.bottom);
  }
  return ink;
}

}  // namespace lor
