// Wedges across row and page breaks as both programs draw them, on the
// screen at 100 % and 200 % and on paper, read from the pixels alone. A
// wedge whose start and end stand in different systems is drawn in pieces,
// one on each row of its voice: from its start to the row's end, through
// the rows between whole, and from after the row head to its end. Each
// piece stands a blank clear of every other ink, on its side of the notes
// of its own row, and the wedge opens (or closes) along its pieces by each
// one's share of its length: a piece comes in as open as the one before
// left. Across a page break each page shows its own pieces.
//
// The wedge is found as the ink it adds: its pages drawn with it and
// without it, the tempo mark and the composer's line hidden.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/MarkInk.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Drawing;
using test::DrawnPage;
using test::kDrawings;
using test::PixelBox;

RenderSession& Session() { return test::PageSession(); }

bool Dark(const QImage& image, int x, int y) { return test::DarkInk(image, x, y); }

// Layout options "显示词曲作者" and "显示速度": 1 hides.
constexpr int kShowAuthors = 1187, kShowTempo = 1188;
constexpr int kSystems = 4;
// Twips between systems over the usual spacing.
constexpr int kSystemsApart = 360;
// A wedge's half-opening at its open end, slots.
constexpr double kHalfOpening = 1.25;

enum class Rows { Staff, Numbered };

struct RowBreakCase {
  const char* name;
  Rows rows;
  int voices;      // the wedge stands in the last voice of each system
  bool opening;    // a crescendo, else a diminuendo
  bool above;      // over the notes, else under them
  int breaks;      // the row breaks it reaches over, from the second system
  bool pageBreak;  // the second system ends a page
  int startBack;   // its start: this many columns before the row's end
  int endOn;       // its end: this many columns after the first note column
  int keySharps = 0;
};

constexpr RowBreakCase kCases[] = {
    {"crescendo over a staff into the next system", Rows::Staff, 1, true, true, 1, false, 12, 8},
    {"diminuendo under a staff over two row breaks", Rows::Staff, 1, false, false, 2, false, 10, 10},
    {"diminuendo over a staff onto the next page", Rows::Staff, 1, false, true, 1, true, 14, 6},
    {"crescendo under a staff over two row breaks and a page break", Rows::Staff, 1, true, false, 2, true, 8, 12},
    {"crescendo under the lower of two staves into the next system", Rows::Staff, 2, true, false, 1, false, 12, 8},
    {"diminuendo over the lower of two staves over two row breaks", Rows::Staff, 2, false, true, 2, false, 6, 4},
    {"crescendo into a row in E major", Rows::Staff, 1, true, true, 1, false, 10, 4, 4},
    {"crescendo under numbered notes into the next row", Rows::Numbered, 1, true, false, 1, false, 12, 9},
    {"diminuendo over numbered notes over two row breaks", Rows::Numbered, 1, false, true, 2, false, 10, 11},
    {"crescendo over numbered notes onto the next page", Rows::Numbered, 1, true, true, 1, true, 8, 7},
};

void PutMark(int column, int slot, int row, std::int16_t code) {
  ScoreGrid.At(column, slot, row).SymbolCode = code;
  ScoreGrid.At(column, slot, row).CellText.clear();
  test::CountPlaced(column, row);
}

int RowOf(const RowBreakCase& k, int system) { return system * k.voices + k.voices - 1; }

// Notes in every column of every row, bars between them; in the last voice
// a wedge of the other kind within the first system, and over two staves
// one of the same kind over the upper staff across the same row break, which
// both drawings show; and the case's wedge when asked for.
void BuildCase(const RowBreakCase& k, bool wedge) {
  if (k.rows == Rows::Staff)
    test::NewStaffScore(k.voices);
  else
    test::NewNumberedScore();
  Settings[kShowAuthors] = 1;
  Settings[kShowTempo] = 1;
  Settings[si::HideControlMarks] = 1;
  for (int row = 0; row < kSystems * k.voices; ++row) {
    // The systems stand apart far enough for the wedge to need no more
    // room than they have: its pages with it and without it differ in it
    // alone.
    if (row % k.voices == 0) {
      RowInfo[row].ExtraHeight = kSystemsApart;
      RowInfo[row].RowHeight = kSystemsApart + RowSpacing;
    }
    if (k.rows == Rows::Staff) test::SetRowHead(row, 0, k.keySharps);
    for (int c = FirstNoteColumn; c < ColumnCount - 2; c += 2) {
      if ((c - FirstNoteColumn) % 10 == 8) {
        test::PutBar(c, row);
      } else if (k.rows == Rows::Staff) {
        test::PutStaffChord(c, row, {{20 + (c / 2) % 7, 12}});
      } else {
        test::PutNote(c, row, {static_cast<std::uint8_t>(1 + c % 7), 12});
      }
    }
    test::PutBar(ColumnCount - 2, row);
  }
  const int above = k.rows == Rows::Staff ? 12 : 16, below = k.rows == Rows::Staff ? 34 : 30;
  const int slot = k.above ? above : below, other = k.above ? below : above;
  PutMark(FirstNoteColumn + 2, other, RowOf(k, 0), k.opening ? kCodeClosingWedgeStart : kCodeOpeningWedgeStart);
  PutMark(FirstNoteColumn + 12, other, RowOf(k, 0), k.opening ? kCodeClosingWedgeEnd : kCodeOpeningWedgeEnd);
  if (k.voices == 2) {
    PutMark(ColumnCount - 8, 12, 2, k.opening ? kCodeOpeningWedgeStart : kCodeClosingWedgeStart);
    PutMark(FirstNoteColumn + 6, 12, 4, k.opening ? kCodeOpeningWedgeEnd : kCodeClosingWedgeEnd);
  }
  if (!wedge) return;
  PutMark(ColumnCount - k.startBack, slot, RowOf(k, 1), k.opening ? kCodeOpeningWedgeStart : kCodeClosingWedgeStart);
  PutMark(FirstNoteColumn + k.endOn, slot, RowOf(k, 1 + k.breaks), k.opening ? kCodeOpeningWedgeEnd : kCodeClosingWedgeEnd);
}

// The wedge's pieces as a drawing shows them: the ink it adds, parted where
// a few slots of blank rows lie between, from the top of the page down.
struct Piece {
  PixelBox box;
  std::vector<std::vector<bool>> ink;  // rows box.top.., columns box.left..
  bool At(int x, int y) const {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom &&
           ink[static_cast<std::size_t>(y - box.top)][static_cast<std::size_t>(x - box.left)];
  }
  // Top to bottom of its ink in the pixel column x, 0 where it has none.
  int Spread(int x) const {
    int top = -1, bottom = -1;
    for (int y = box.top; y <= box.bottom; ++y)
      if (At(x, y)) {
        if (top < 0) top = y;
        bottom = y;
      }
    return top < 0 ? 0 : bottom - top + 1;
  }
};

std::vector<Piece> AddedPieces(const QImage& with, const QImage& without, int gap) {
  std::vector<int> inkRows;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (Dark(with, x, y) && !Dark(without, x, y)) {
        inkRows.push_back(y);
        break;
      }
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < inkRows.size();) {
    std::size_t j = i;
    while (j + 1 < inkRows.size() && inkRows[j + 1] - inkRows[j] <= gap) ++j;
    Piece piece;
    for (int y = inkRows[i]; y <= inkRows[j]; ++y)
      for (int x = 0; x < with.width(); ++x)
        if (Dark(with, x, y) && !Dark(without, x, y)) piece.box.Add(x, y);
    piece.ink.assign(static_cast<std::size_t>(piece.box.Height()),
                     std::vector<bool>(static_cast<std::size_t>(piece.box.Width()), false));
    for (int y = piece.box.top; y <= piece.box.bottom; ++y)
      for (int x = piece.box.left; x <= piece.box.right; ++x)
        piece.ink[static_cast<std::size_t>(y - piece.box.top)][static_cast<std::size_t>(x - piece.box.left)] =
            Dark(with, x, y) && !Dark(without, x, y);
    pieces.push_back(std::move(piece));
    i = j + 1;
  }
  return pieces;
}

// Dark pixels of a picture in an area that are not a piece's.
int ForeignInk(const QImage& page, const PixelBox& area, const Piece& piece) {
  int foreign = 0;
  for (int y = std::max(0, area.top); y <= std::min(area.bottom, page.height() - 1); ++y)
    for (int x = std::max(0, area.left); x <= std::min(area.right, page.width() - 1); ++x)
      if (Dark(page, x, y) && !piece.At(x, y)) ++foreign;
  return foreign;
}

// Where the wedge's piece on a row is drawn, and how open it is at either
// end as a share of its full opening, counted along the columns drawn.
struct ExpectedPiece {
  int row;
  double left, right;           // twips
  double openLeft, openRight;   // 0 a point .. 1 its open end
};

std::vector<ExpectedPiece> ExpectedPieces(const RowBreakCase& k) {
  const double start = ColumnCount - k.startBack, end = FirstNoteColumn + k.endOn;
  const double rowStart = FirstNoteColumn - 0.5, rowEnd = ColumnCount - 1;
  std::vector<double> lengths;
  for (int s = 1; s <= 1 + k.breaks; ++s)
    lengths.push_back((s == 1 + k.breaks ? end : rowEnd) - (s == 1 ? start : rowStart));
  double total = 0;
  for (const double l : lengths) total += l;
  std::vector<ExpectedPiece> pieces;
  double before = 0;
  for (int s = 1; s <= 1 + k.breaks; ++s) {
    const int row = RowOf(k, s);
    const double from = before / total, to = (before + lengths[static_cast<std::size_t>(s - 1)]) / total;
    before += lengths[static_cast<std::size_t>(s - 1)];
    pieces.push_back({row, FractionalColumnToX(static_cast<float>(s == 1 ? start : rowStart), row),
                      FractionalColumnToX(static_cast<float>(s == 1 + k.breaks ? end : rowEnd), row),
                      k.opening ? from : 1 - from, k.opening ? to : 1 - to});
  }
  return pieces;
}

// The systems each page drawn holds: all four on one, or two a page where
// the wedge's first system ends the first page.
int SystemsAPage(const RowBreakCase& k) { return k.pageBreak ? 2 : kSystems; }

TEST(WedgeRowBreaks, AWedgeIsDrawnInPiecesOnEveryRowItCrossesOpeningByTheirShare) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    int n = 0;
    for (const RowBreakCase& k : kCases) {
      SCOPED_TRACE(k.name);
      ++n;
      Session();
      const int rows = SystemsAPage(k) * k.voices;
      std::vector<ExpectedPiece> expected;
      std::vector<Piece> found;
      double pixelsPerTwip = 0;
      for (int page = 0; page * SystemsAPage(k) < kSystems; ++page) {
        const std::string name = "wedge_rows_" + std::to_string(n) + "_p" + std::to_string(page);
        BuildCase(k, false);
        const DrawnPage without = test::DrawPageOf(Session(), d, rows, page, name + "_without");
        BuildCase(k, true);
        const DrawnPage with = test::DrawPageOf(Session(), d, rows, page, name);
        if (expected.empty()) expected = ExpectedPieces(k);
        pixelsPerTwip = with.pixelsPerTwip;
        ASSERT_EQ(with.picture.size(), without.picture.size());
        const int blank = static_cast<int>(with.Px(45) + 0.5);
        const int gap = static_cast<int>(with.Px(4 * SlotHeight));
        for (Piece& piece : AddedPieces(with.picture, without.picture, gap)) {
          // Clear of every other ink of the page (a numbered row's bar lines,
          // which reach past its digits, too), and on its side of its row's
          // notes: their ink lies towards them within a few slots,
          // none on the far side within a few more pixels than the blank
          // (another staff of the system may stand further off).
          EXPECT_EQ(ForeignInk(with.picture, piece.box.Grown(blank), piece), 0)
              << "other ink within the blank round the piece (" << piece.box.left << "," << piece.box.top << ")-("
              << piece.box.right << "," << piece.box.bottom << ")";
          // (A stem down stands left of its head: the notes of the columns
          // reach a column either side.)
          const int reach = static_cast<int>(with.Px(8 * SlotHeight));
          const int farSide = static_cast<int>(with.Px(2.5 * SlotHeight));
          const int column = static_cast<int>(with.Px(ColumnToX(FirstNoteColumn + 1, 0) - ColumnToX(FirstNoteColumn, 0)));
          PixelBox towards = piece.box.Grown(column), away = piece.box;
          if (k.above) {
            towards.top = piece.box.bottom + 1, towards.bottom = piece.box.bottom + reach;
            away.bottom = piece.box.top - 1, away.top = piece.box.top - farSide;
          } else {
            towards.bottom = piece.box.top - 1, towards.top = piece.box.top - reach;
            away.top = piece.box.bottom + 1, away.bottom = piece.box.bottom + farSide;
          }
          EXPECT_GT(ForeignInk(without.picture, towards, piece), 0)
              << "its notes lie towards the other side of the piece on page " << page << " at (" << piece.box.left
              << "," << piece.box.top << ")";
          EXPECT_EQ(ForeignInk(without.picture, away, piece), 0)
              << "ink on the wedge's own side of the piece on page " << page << " at (" << piece.box.left << ","
              << piece.box.top << ")";
          found.push_back(std::move(piece));
        }
      }
      if (found.size() != expected.size()) {
        ADD_FAILURE() << "one piece a row the wedge crosses: " << found.size() << " drawn for " << expected.size();
        continue;
      }
      DrawnPage scale;
      scale.pixelsPerTwip = pixelsPerTwip;
      const double column = scale.Px(ColumnToX(FirstNoteColumn + 1, 0) - ColumnToX(FirstNoteColumn, 0));
      const double full = scale.Px(2 * kHalfOpening * SlotHeight);
      std::vector<int> leftSpread, rightSpread;
      for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i + 1));
        const PixelBox& box = found[i].box;
        EXPECT_NEAR(box.left, scale.Px(expected[i].left), 0.4 * column + 2) << "where it begins on its row";
        EXPECT_NEAR(box.right, scale.Px(expected[i].right), 0.4 * column + 2) << "where it ends on its row";
        leftSpread.push_back(found[i].Spread(box.left + 2));
        rightSpread.push_back(found[i].Spread(box.right - 2));
      }
      // A piece's ends are as open as their share of the wedge says, the
      // pen's width over the blank between its lines.
      const int pen = std::min({leftSpread.front(), rightSpread.back(), leftSpread.back(), rightSpread.front()});
      const double tolerance = std::max(2.0, 0.15 * full) + 1;
      for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i + 1));
        EXPECT_NEAR(leftSpread[i] - pen, expected[i].openLeft * full, tolerance) << "its opening where it begins";
        EXPECT_NEAR(rightSpread[i] - pen, expected[i].openRight * full, tolerance) << "its opening where it ends";
        if (i > 0) {
          // (Each end read two pixels in, where a line drawn in steps may
          // be a pixel off either way.)
          EXPECT_NEAR(leftSpread[i], rightSpread[i - 1], 3.0) << "as open as the piece before left";
        }
      }
    }
  }
}

}  // namespace
}  // namespace lor
