/*
 * Draws the underlines that join a group of numbered notes, on the canvas and, while printing, on
 * the print target too. DrawGroupUnderlines walks left from the given column, collecting the
 * group's columns from right to left until it meets the opening note, and gives up if the group
 * proves incomplete. UnderlinePainter then goes through that list backwards, so from left to right
 * on the page, and picks the lines at three depths by comparing each note's underline code in slot
 * 24 with its neighbours'.
 */
#include "lorstaff/render/GroupUnderlines.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/Palette.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"

namespace lor::lorstaff {

namespace {

constexpr int kUnderlineReach = 25;
constexpr double kJoinStart = 30.0;

class UnderlinePainter {
 public:
  UnderlinePainter(std::vector<std::int32_t> columns, std::size_t anchorCount, std::size_t firstStart,
                   std::int32_t row, std::int32_t pageLine, double joinEnd)
      : columns_(std::move(columns)), anchorCount_(anchorCount), firstStart_(firstStart), row_(row),
        digitLine_(FractionalSlotToY(23, pageLine)), joinEnd_(joinEnd),
        stub_(Settings[si::TieStyle] == 0 ? 60 : 30) {}

  // columns_[0] is the closing note, each later entry the note left of it.
  void Draw() const {
    const double h = DigitHalfHeight;
    const double l1 = 0.9 * h, l2 = 1.1 * h, l3 = 1.3 * h;
    const std::size_t last = columns_.size() - 1;
    // Codes 65, 65, 66 from left to right give the first two depths along the whole group: the
    // first note joins forward, the middle one too, and the closing note adds stubs at the second
    // and third depths, as the note before it has no third line to carry on.
    for (std::size_t n = last + 1; n-- > 0;) {
      const std::int16_t c = Lines(n);
      // A note without a usable code ends the drawing; lines already drawn to its left stay.
      if (c == 0 || c > 66) return;
      const bool first = n == last;
      const bool closing = n == 0;
      const bool nextApart = !closing && columns_[n - 1] != columns_[n];
      const std::size_t next = first ? firstStart_ - 1 : n - 1;
      const std::size_t prev = closing ? anchorCount_ : n + 1;
      const std::int16_t nc = first && firstStart_ == 0 ? 0 : Lines(next);
      const std::int16_t pc = Lines(prev);
      // The first depth is drawn by the left note of each pair, so the closing note adds none of
      // its own.
      if (nextApart) Forward(n, l1);
      if (c == 65) {
        if (!first && !closing) {
          if (pc == 66) Backward(n, 0, l2);
          if (nextApart && (nc == 65 || nc == 66)) Forward(n, l2);
        } else if (first) {
          if (nextApart && nc == 65) Forward(n, l2);
        } else {
          // After a 64 there is no second line to join, so the closing note gets a short one, half
          // a column step to its left.
          if (pc == 64) Line(X(n) - kColumnStep / 2, X(n), l2);
          if (pc == 66) Backward(n, 0, l2);
        }
      } else if (c == 66) {
        if (!first && !closing) {
          if (nc != 66 && pc == 65) {
            Backward(n, 0, l2);
            Stub(n, -10, l2);
            Stub(n, -10, l3);
          }
          if (nextApart && nc == 66) {
            Forward(n, l2);
            Forward(n, l3);
          } else if (nextApart && nc == 65) {
            Forward(n, l2);
          }
          if (pc == 65) Backward(n, 0, l2);
        } else if (first) {
          if (nextApart && nc == 66) {
            Forward(n, l2);
            Forward(n, l3);
          }
        } else {
          if (pc != 66) {
            Stub(n, 10, l2);
            Stub(n, 10, l3);
          }
          if (pc == 65) Backward(n, -10, l2);
        }
      }
    }
  }

 private:
  // Past the end of the list the answer is 0, which is how the first note finds that it has no
  // left neighbour.
  std::int16_t Lines(std::size_t n) const { return n < columns_.size() ? CodeAt(columns_[n], 24, row_) : 0; }
  double X(std::size_t n) const { return FractionalColumnToX(static_cast<float>(columns_[n]), row_); }

  void Line(double from, double to, double level) const {
    const double y = digitLine_ + level;
    MainCanvas->Line(from, y, to, y);
    if (PrintMode == 1 && PrintTarget != nullptr) PrintTarget->Line(from, y, to, y);
  }
  void Forward(std::size_t n, double level) const { Line(X(n) + kJoinStart, X(n - 1) + joinEnd_, level); }
  void Backward(std::size_t n, double offset, double level) const {
    Line(X(n) + offset, X(n + 1) + joinEnd_, level);
  }
  // Runs leftwards from just beside the note: with offset 10 and stub_ 60 it is 70 twips long.
  void Stub(std::size_t n, double offset, double level) const { Line(X(n) + offset, X(n) - stub_, level); }

  std::vector<std::int32_t> columns_;
  std::size_t anchorCount_;
  std::size_t firstStart_;
  std::int32_t row_;
  double digitLine_;
  double joinEnd_;
  double stub_;
};

// Wider lines on paper, two dots at the least.
void PrinterLineWidth() {
  if (PrintMode != 1 || !IsPrinterDC(PrintTarget)) return;
  PrintTarget->SetDrawWidth(2 * std::max(1, Fix(PrinterQualityScale())));
}

}  // namespace

void DrawGroupUnderlines(std::int32_t row, std::int32_t column, std::int32_t slot, std::int32_t displayRow) {
  if (MainCanvas == nullptr) return;
  const std::int32_t r = GridRowOfDisplayRow(displayRow);
  const std::int32_t pageLine = RoundHalfEven(displayRow - Settings[si::FirstShownRow]);
  MainCanvas->SetDrawWidth(1);
  PrinterLineWidth();
  std::vector<std::int32_t> columns;
  const std::int16_t own = CodeAt(column, 23, r);
  // The last column joins the list even without a role in slot 23.
  if (own == 1 || own == 2 || own == 3 || column == ColumnCount) columns.push_back(column);
  const std::size_t anchorCount = columns.size();
  std::size_t firstStart = 0;
  for (std::int32_t i = column - 1; i >= column - kUnderlineReach && i >= FirstColumn && i <= ColumnCount; --i) {
    // Empty columns are skipped, but FirstColumn has its slot 23 read whatever its occupancy.
    if (i != FirstColumn && CodeAt(i, kSlotOccupancy, r) == 0) continue;
    const std::int16_t code = CodeAt(i, 23, r);
    // These codes belong to another group, so the opening note cannot lie beyond them.
    if (code == 2 || code == -2 || code == -1) return;
    if (code == 3) columns.push_back(i);
    if (code == 1) {
      // Roles 2, 3 and 1 at columns 40, 38 and 36 give the list 40, 38, 36 with firstStart 2.
      firstStart = columns.size();
      columns.push_back(i);
      break;
    }
  }
  // firstStart stays 0 when no opening note is in reach, or when it would be the only note listed.
  if (firstStart == 0 || columns.size() < 2) return;
  // Only the canvas changes colour; the print target keeps its own.
  if (Settings[si::LineColourChoice] == 1) MainCanvas->SetForeColor(QBColor(9));
  const double joinEnd = column < ColumnCount && CodeAt(column + 1, slot, row) == 7 ? 150 : 15;
  UnderlinePainter(std::move(columns), anchorCount, firstStart, r, pageLine, joinEnd).Draw();
}

}  // namespace lor::lorstaff
