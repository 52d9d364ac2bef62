// Tuplets on a Lorstaff page as an engraver prints them: the imported
// triplets of a MIDI file (quarters two beats in three, eighths a beat in
// three) keep their note values, and each count stands clear of the notes,
// their beams and the staff, a bracket spanning the notes no beam joins.
// The ink the page layout keeps room for is the count and bracket drawn,
// not the stretch of the row a beamed count leaves free.
#include <QImage>
#include <QRect>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/ArcTag.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/StaffStems.h"
#include "render/staff/StaffTuplet.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Dark;
using test::kShowTempoOption;
using test::Pixel;

struct Tuplet {
  int row, head, tail, slot;
};

constexpr int kRows = 4;
// Pixels the measured ink may stand off the drawn one: a digit's
// smoothed edge and the rounding of twips to pixels.
constexpr int kInkSlack = 2;

QRect PixelRect(const InkBox& box) {
  return QRect(QPoint(Pixel(box.left), Pixel(box.top)), QPoint(Pixel(box.right), Pixel(box.bottom)));
}

// The tuplets of the first rows of a MIDI file's page: the values of their
// first parts, and each count, with its bracket, clear of everything else.
void CheckTupletsOfPage(const std::string& file, const std::vector<int>& firstValues) {
  std::string error;
  ASSERT_TRUE(test::StaffPageSession().Load(std::string(LOR_SOURCE_DIR) + "/tests/midi/fixtures/" + file, error)) << error;
  Settings[kShowTempoOption] = 1;
  // The tuplets of the page, and their notes' values.
  std::vector<Tuplet> tuplets;
  std::vector<int> values;
  for (int row = 0; row < kRows; ++row)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.CellText.find(kTupletHead) != std::string::npos) {
          tuplets.push_back({row, column, 0, slot});
          values.push_back(cell.ValueCode);
          EXPECT_EQ(cell.DotCount, 0) << column;
        }
        if (cell.CellText.find(kTupletTail) != std::string::npos && !tuplets.empty()) tuplets.back().tail = column;
      }
  ASSERT_EQ(values, firstValues);
  // Drawn as on the editing screen, where the notes keep their columns
  // when the marks are taken away (on a page the tuplets' times space the
  // system).
  PageToolDrawing = false;
  const QImage marked = test::DrawnStaffPage(4);
  // The ink the layout measures for each tuplet, on the page just drawn.
  std::vector<std::optional<TupletInk>> measured;
  for (const Tuplet& t : tuplets) measured.push_back(StaffTupletInk(t.head, t.tail, t.row, t.row));
  for (int row = 0; row < kRows; ++row)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        ScoreCell& cell = ScoreGrid.At(column, slot, row);
        if (cell.CellText.find(kTupletHead) != std::string::npos || cell.CellText.find(kTupletTail) != std::string::npos)
          cell.CellText.clear();
      }
  const QImage plain = test::DrawnStaffPage(4);
  PageToolDrawing = true;
  const double halfHead = NoteHeadWidth(1.0) / 2;
  for (std::size_t i = 0; i < tuplets.size(); ++i) {
    const Tuplet& t = tuplets[i];
    SCOPED_TRACE("tuplet from column " + std::to_string(t.head) + " of row " + std::to_string(t.row));
    ASSERT_GT(t.tail, t.head);
    const int left = Pixel(ColumnToX(t.head, t.row) - halfHead), right = Pixel(ColumnToX(t.tail, t.row) + halfHead);
    // The band of the tuplet's row: halfway to the rows above and below.
    const double middle = SlotToY(23, t.row);
    const double top = t.row > 0 ? (SlotToY(23, t.row - 1) + middle) / 2 : SlotToY(kSlotFirstMusic, t.row);
    const double bottom = (middle + SlotToY(23, t.row + 1)) / 2;
    const QRect area(QPoint(left, Pixel(top)), QPoint(right, Pixel(bottom)));
    QRect mark, notes;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        if (Dark(marked, x, y) != Dark(plain, x, y)) mark |= QRect(x, y, 1, 1);
        if (Dark(plain, x, y)) notes |= QRect(x, y, 1, 1);
      }
    ASSERT_FALSE(mark.isEmpty());
    // Above or below everything else: staff, heads, stems and beams.
    EXPECT_TRUE(mark.bottom() < notes.top() || mark.top() > notes.bottom())
        << "mark " << mark.top() << ".." << mark.bottom() << ", notes " << notes.top() << ".." << notes.bottom();
    // A count a staff space and a half tall, at least.
    EXPECT_GE(mark.height(), 11);
    // Where no beam joins the notes a bracket spans them.
    if (!StaffNoteIsBeamed(t.head, t.slot, t.row)) {
      EXPECT_GE(mark.width(), right - left - 1);
    }
    // Measured as drawn: every drawn pixel of the count and bracket inside
    // the measured ink, and no strip of the row measured that holds none.
    ASSERT_TRUE(measured[i].has_value());
    std::vector<QRect> boxes{PixelRect(measured[i]->count)};
    if (measured[i]->bracket) boxes.push_back(PixelRect(*measured[i]->bracket));
    QRect inked;
    for (const QRect& box : boxes) inked |= box;
    EXPECT_TRUE(inked.adjusted(-kInkSlack, -kInkSlack, kInkSlack, kInkSlack).contains(mark))
        << "measured " << inked.left() << ".." << inked.right() << " x " << inked.top() << ".." << inked.bottom()
        << ", drawn " << mark.left() << ".." << mark.right() << " x " << mark.top() << ".." << mark.bottom();
    // A beamed count keeps no room over the notes either side of it: a
    // box reaches at most half a head past what is drawn in it.
    const int beyond = Pixel(halfHead) + kInkSlack;
    for (const QRect& box : boxes) {
      QRect drawn;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          if (Dark(marked, x, y) != Dark(plain, x, y)) drawn |= QRect(x, y, 1, 1);
      EXPECT_TRUE(box.left() >= drawn.left() - beyond && box.right() <= drawn.right() + beyond)
          << "measured " << box.left() << ".." << box.right() << " over ink drawn " << drawn.left() << ".."
          << drawn.right();
    }
  }
}

// Triplets of quarters (two beats in three) and of eighths; in the second
// file they begin, go on or end with a rest, so that a bracket stands
// beside a beam that joins some of their notes.
TEST(StaffTuplets, CountsStandClearOfNotesBeamsAndStaff) {
  const struct {
    const char* file;
    std::vector<int> values;  // of the tuplets' first notes or rests
  } cases[] = {
      // Bar 1: a quarter triplet; bars 2 and 4: two eighth triplets; bar 3: a
      // quarter triplet and an eighth triplet.
      {"triplet_values.mid", {12, 24, 24, 12, 24, 24, 24}},
      // A quarter and an eighth triplet in each bar, the last in both orders.
      {"rest_triplets.mid", {12, 24, 12, 24, 12, 24, 24, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CheckTupletsOfPage(c.file, c.values);
  }
}

}  // namespace
}  // namespace lor
