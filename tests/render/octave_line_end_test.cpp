// The end of an octave line on a staff as both programs draw it, on the
// screen at 100 % and 200 % and on paper: the line over the staff ("8va",
// raising the music) and the one under it ("8vb") show their text once, at
// their start, and end in a turn towards the notes they were over; the mark
// that closes a line adds no text of its own, which would read as a line
// of the other way on the wrong side of the staff. Lines within a row and,
// where the program draws them on over a row break, lines closed in the
// next system.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "render/staff/StaffGlyphs.h"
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

struct LineCase {
  const char* name;
  int slot;  // the slot the tools write the marks into: 16 over the staff, 30 under it
  std::int16_t start, end;
  int startColumn, startRow, endColumn, endRow;
};

constexpr LineCase kCases[] = {
    {"8va within a row", 16, kCodeOctaveLineUp, kCodeOctaveLineDown, 10, 0, 26, 0},
    {"8vb within a row", 30, kCodeOctaveLineDown, kCodeOctaveLineUp, 14, 0, 34, 0},
    {"8va closed at the next system's start", 16, kCodeOctaveLineUp, kCodeOctaveLineDown, 42, 0, 10, 1},
    {"8vb closed in the next system's second bar", 30, kCodeOctaveLineDown, kCodeOctaveLineUp, 38, 0, 26, 1},
};

bool Across(const LineCase& c) { return c.startRow != c.endRow; }

void PutMark(int column, int slot, int row, std::int16_t code) {
  ScoreGrid.At(column, slot, row).SymbolCode = code;
  ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode += 1;
}

// Two systems of quarters in bars of four, their stems away from the marks.
void BuildCase(const LineCase& c, bool marks) {
  test::NewStaffScore();
  for (int row = 0; row < 2; ++row)
    for (int column = FirstNoteColumn + 1, k = 0; column + 2 < ColumnCount; column += 2, ++k) {
      if (k % 5 == 4) {
        test::PutBar(column, row);
        continue;
      }
      test::PutStaffChord(column, row, {{c.slot < 23 ? 20 + k % 3 : 24 + k % 3, 12}});
    }
  if (!marks) return;
  PutMark(c.startColumn, c.slot, c.startRow, c.start);
  PutMark(c.endColumn, c.slot, c.endRow, c.end);
}

// The pixels the marks add to a row's band, column by column: the top and
// bottom of the added ink in each, none where there is none.
struct AddedColumns {
  int left = -1, right = -1;
  std::vector<int> top, bottom;
};

AddedColumns AddedInRows(const QImage& with, const QImage& without, int fromY, int toY) {
  AddedColumns a;
  a.top.assign(static_cast<std::size_t>(with.width()), -1);
  a.bottom.assign(static_cast<std::size_t>(with.width()), -1);
  for (int x = 0; x < with.width(); ++x)
    for (int y = std::max(0, fromY); y <= std::min(toY, with.height() - 1); ++y) {
      if (!test::DarkInk(with, x, y) || test::DarkInk(without, x, y)) continue;
      auto& top = a.top[static_cast<std::size_t>(x)];
      if (top < 0) top = y;
      a.bottom[static_cast<std::size_t>(x)] = y;
      if (a.left < 0) a.left = x;
      a.right = x;
    }
  return a;
}

TEST(OctaveLineEnd, ALineShowsItsTextAtItsStartAndTurnsTowardsItsNotesAtItsEnd) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    for (const LineCase& c : kCases) {
      // Lornum draws no octave line on over a row break.
      if (Across(c) && RenderSession::ZoomAvailable()) continue;
      SCOPED_TRACE(c.name);
      test::PageSession();
      BuildCase(c, true);
      const DrawnPage with = test::DrawFirstPage(test::PageSession(), d, 2, std::string("octave_end_") + c.name);
      const int line = static_cast<int>(with.Px(SlotToY(23, c.endRow)));
      const int reach = static_cast<int>(with.Px(14 * SlotHeight));
      BuildCase(c, false);
      const DrawnPage without = test::DrawFirstPage(test::PageSession(), d, 2, std::string("octave_end_bare_") + c.name);
      ASSERT_EQ(with.picture.size(), without.picture.size());
      const AddedColumns added = AddedInRows(with.picture, without.picture, line - reach, line + reach);
      ASSERT_GE(added.left, 0) << "no line drawn";
      const bool above = c.slot < 23;
      // The text's columns, where the line starts on this row.
      const InkBox text = StaffGlyphInk(above ? staff_glyph::kOctaveDownText : staff_glyph::kOctaveUpText);
      const int textRight = Across(c) ? added.left : added.left + static_cast<int>(with.Px(text.right - text.left)) + 1;
      const int pen = static_cast<int>(with.Px(45)) + 1;
      // The dots between: their height.
      std::vector<int> dots;
      for (int x = textRight + pen; x < added.right - 2 * pen; ++x)
        if (added.top[static_cast<std::size_t>(x)] >= 0) dots.push_back(added.top[static_cast<std::size_t>(x)]);
      ASSERT_FALSE(dots.empty()) << "no dots";
      std::sort(dots.begin(), dots.end());
      const int dotsY = dots[dots.size() / 2];
      // Past the text nothing stands taller than the dots but the turn at
      // the end.
      int tall = 0;
      for (int x = textRight + 1; x < added.right - pen; ++x) {
        const auto i = static_cast<std::size_t>(x);
        tall += added.top[i] >= 0 && added.bottom[i] - added.top[i] > pen;
      }
      EXPECT_EQ(tall, 0) << "columns of ink as tall as a text past the start";
      // The turn: from the dots towards the notes, most of a staff space.
      const auto end = static_cast<std::size_t>(added.right);
      const int turn = static_cast<int>(with.Px(SlotHeight));
      if (above) {
        EXPECT_LE(added.top[end], dotsY + pen);
        EXPECT_GE(added.bottom[end], dotsY + turn) << "the end turns down to the notes";
      } else {
        EXPECT_GE(added.bottom[end], dotsY - pen);
        EXPECT_LE(added.top[end], dotsY - turn) << "the end turns up to the notes";
      }
      // And it ends before the note of the closing mark.
      EXPECT_LT(added.right, static_cast<int>(with.Px(ColumnToX(c.endColumn, c.endRow))));
    }
  }
}

}  // namespace
}  // namespace lor
