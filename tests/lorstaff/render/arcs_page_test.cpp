// Ties and slurs on Lorstaff's page as an engraver checks them, on the
// screen and enlarged through the print path: a tie runs from head to
// head on the side away from the stem, two staff spaces long at least,
// clear of dots and accidentals, the two ties of a chord curving apart,
// and from the row head to its note at a system's start; a slur runs from
// head to head clear of the notes' dots and of the notes it passes; both
// are crescents, thicker in the middle than at the ends.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "marks/ArcTag.h"
#include "render/Coordinates.h"
#include "render/staff/RowStartSymbols.h"
#include "render/staff/StaffStems.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Dark;

// The pixels dark in one picture and not in the other.
struct Ink {
  std::vector<QPoint> points;
  QRect box;
};
Ink InkOf(const QImage& with, const QImage& without) {
  Ink ink;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (Dark(with, x, y) && !Dark(without, x, y)) {
        ink.points.push_back({x, y});
        ink.box |= QRect(x, y, 1, 1);
      }
  return ink;
}

// True when a pixel of `a` lies next to (or on) a pixel of `b`.
bool Touch(const Ink& a, const Ink& b) {
  for (const QPoint& p : a.points)
    for (const QPoint& q : b.points)
      if (std::abs(p.x() - q.x()) <= 1 && std::abs(p.y() - q.y()) <= 1) return true;
  return false;
}

// The dark run down the column x within the box: the arc's thickness there.
int Thickness(const Ink& ink, int x) {
  int top = 1 << 20, bottom = -1;
  for (const QPoint& p : ink.points)
    if (p.x() == x) {
      top = std::min(top, p.y());
      bottom = std::max(bottom, p.y());
    }
  return bottom < top ? 0 : bottom - top + 1;
}

// The file a test's pictures pass through: its own, as tests run side by
// side.
std::string PictureName() {
  return std::string("arcs_") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
}

struct Arc {
  int headColumn, headSlot, tailColumn, tailSlot;
  const char* head;
  const char* tail;
  ArcShapeValues shape{};
};

// The page's ink: of the staff alone, of the notes, and of the arcs.
struct Drawn {
  Ink notes, arcs;
  double scale = 1;  // picture pixels per screen pixel
  int Px(double twips) const { return static_cast<int>(scale * twips / 15); }
};

Drawn DrawArcs(int zoom, const std::function<void()>& build, const std::vector<Arc>& arcs, int rows = 2) {
  const auto page = [&](bool notes, bool marks) {
    build();
    if (!notes)
      for (int row = 0; row < rows; ++row)
        for (int c = FirstNoteColumn; c < ColumnCount; ++c)
          for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
            if (ScoreGrid.Get(c, s, row).SymbolCode == kCodeStaffNote) ScoreGrid.At(c, s, row) = ScoreCell{};
    int pair = 1;
    for (const Arc& a : arcs) {
      if (marks) {
        ScoreCell& head = ScoreGrid.At(a.headColumn, a.headSlot, 0);
        head.CellText = SetArcItem(head.CellText, a.head, pair, "U", 0, 0, 0, 0);
        const int tailRow = a.tailColumn < a.headColumn ? 1 : 0;
        ScoreCell& tail = ScoreGrid.At(a.tailColumn, a.tailSlot, tailRow);
        tail.CellText = SetArcItem(tail.CellText, a.tail, pair, "U", a.shape.a1, a.shape.l1, a.shape.a2, a.shape.l2);
      }
      ++pair;
    }
    return test::DrawnStaffPageAt(zoom, PictureName(), rows);
  };
  const QImage staff = page(false, false), notes = page(true, false), all = page(true, true);
  Drawn d;
  d.notes = InkOf(notes, staff);
  d.arcs = InkOf(all, notes);
  d.scale = zoom / 100.0;
  return d;
}

double Space() { return 2 * SlotHeight; }

// The arc is two pixels thick at least in its middle, and from twice the
// screen's size on, where a pixel no longer hides it, a crescent: thicker
// there than next to its ends.
void ExpectCrescent(const Drawn& d) {
  const int middle = Thickness(d.arcs, d.arcs.box.center().x());
  EXPECT_GE(middle, std::max(2, d.Px(0.15 * Space()))) << "weight in the middle";
  if (d.scale < 2) return;
  for (const int end : {d.arcs.box.left() + 1, d.arcs.box.right() - 1})
    EXPECT_LT(Thickness(d.arcs, end), middle) << "thinner at the end x " << end;
}

// Ties of single notes, close together, with a dot before or an
// accidental after: each runs over the notes, on the side away from the
// stem, two staff spaces long at least, clear of every head, dot and
// accidental, thicker in the middle than at its ends.
TEST(Ties, RunFromHeadToHeadClearOfDotsAndAccidentals) {
  struct Case {
    const char* label;
    test::StaffNote first, second;
    int columns;  // apart
    bool above;
  };
  const Case cases[] = {
      {"quarters on the middle line, stems down", {23, 12}, {23, 12}, 2, true},
      {"low quarters, stems up", {26, 12}, {26, 12}, 2, false},
      {"a dotted quarter on a line, then an eighth", {25, 12, 1}, {25, 24}, 3, false},
      {"a dotted quarter high, then a quarter", {20, 12, 1}, {20, 12}, 3, true},
      {"into a note with a flat", {24, 12}, {24, 12, 0, kNoteFlat}, 3, false},
  };
  test::StaffPageSession();
  for (const int zoom : {100, 200})
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << k.label << " at " << zoom << " %");
      const int c = 20;
      const Drawn d = DrawArcs(
          zoom,
          [&] {
            test::NewStaffScore();
            test::PutStaffChord(c, 0, {k.first});
            test::PutStaffChord(c + k.columns, 0, {k.second});
          },
          {{c, k.first.slot, c + k.columns, k.second.slot, kTieHead, kTieTail}});
      ASSERT_FALSE(d.arcs.box.isEmpty()) << "no tie";
      EXPECT_GE(d.arcs.box.width(), d.Px(2 * Space()) - 1) << "long enough";
      const int head = d.Px(SlotToY(k.first.slot, 0));
      if (k.above)
        EXPECT_LT(d.arcs.box.bottom(), head) << "above the notes";
      else
        EXPECT_GT(d.arcs.box.top(), head) << "below the notes";
      ExpectCrescent(d);
      if (zoom == 200) {
        EXPECT_FALSE(Touch(d.arcs, d.notes)) << "touches a head, dot or accidental";
      }
    }
}

// The two ties of a two-note chord below the staff curve away from each
// other: the upper one above its note, the lower one below its own, and
// neither into the other note's ledger line.
TEST(Ties, TheTwoTiesOfAChordCurveApart) {
  test::StaffPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    const auto build = [] {
      test::NewStaffScore();
      for (const int c : {20, 23}) test::PutStaffChord(c, 0, {{29, 12}, {31, 12}});
    };
    const Drawn upper = DrawArcs(zoom, build, {{20, 29, 23, 29, kTieHead, kTieTail}});
    const Drawn lower = DrawArcs(zoom, build, {{20, 31, 23, 31, kTieHead, kTieTail}});
    ASSERT_FALSE(upper.arcs.box.isEmpty());
    ASSERT_FALSE(lower.arcs.box.isEmpty());
    EXPECT_LT(upper.arcs.box.bottom(), upper.Px(SlotToY(29, 0))) << "the upper tie curves up";
    EXPECT_GT(lower.arcs.box.top(), lower.Px(SlotToY(31, 0))) << "the lower tie curves down";
    EXPECT_FALSE(upper.arcs.box.intersects(lower.arcs.box));
  }
}

// A tie from the last note of one system starts again on the next after
// its key signature, two staff spaces long at least, and stays off the
// key's accidentals.
TEST(Ties, AtASystemsStartRunFromTheKeyToTheNote) {
  test::StaffPageSession();
  for (const int zoom : {100, 200})
    for (const int slot : {22, 26}) {
      SCOPED_TRACE(testing::Message() << zoom << " %, slot " << slot);
      const auto build = [slot](bool key) {
        test::NewStaffScore();
        for (const int row : {0, 1}) test::SetRowHead(row, 0, key ? -4 : 0);
        test::PutStaffChord(ColumnCount - 3, 0, {{slot, 12}});
        test::PutBar(ColumnCount - 1, 0);
        test::PutStaffChord(FirstNoteColumn, 1, {{slot, 12}});
        test::PutStaffChord(FirstNoteColumn + 3, 1, {{slot, 12}});
        test::PutBar(FirstNoteColumn + 8, 1);
      };
      const std::vector<Arc> tie{{ColumnCount - 3, slot, FirstNoteColumn, slot, kTieHead, kTieTail}};
      const Drawn d = DrawArcs(zoom, [&] { build(true); }, tie);
      const double scale = zoom / 100.0;
      // The tie's part on the second row; the key's ink there.
      const int rowTop = d.Px(SlotToY(15, 1));
      Ink second;
      for (const QPoint& p : d.arcs.points)
        if (p.y() >= rowTop) {
          second.points.push_back(p);
          second.box |= QRect(p, p);
        }
      ASSERT_FALSE(second.box.isEmpty()) << "no tie on the second row";
      EXPECT_GE(second.box.width(), d.Px(2 * Space()) - 1);
      test::StaffPageSession().SetZoom(100, 2);
      build(true);
      const QImage keyed = test::DrawnStaffPageAt(zoom, PictureName());
      build(false);
      const Ink key = InkOf(keyed, test::DrawnStaffPageAt(zoom, PictureName()));
      int keyRight = 0;
      for (const QPoint& p : key.points)
        if (p.y() >= rowTop && p.x() < static_cast<int>(scale * ColumnToX(FirstNoteColumn, 1) / 15))
          keyRight = std::max(keyRight, p.x());
      ASSERT_GT(keyRight, 0) << "no key";
      EXPECT_GT(second.box.left(), keyRight + 1) << "on the key signature";
    }
}

// A slur from a dotted note to the next, over high notes and under low
// ones, and one over a higher note between its ends: from head to head,
// clear of the dot and of every head it passes, and thicker in the middle.
TEST(Slurs, RunFromHeadToHeadClearOfDotsAndNotes) {
  struct Case {
    const char* label;
    std::vector<test::StaffNote> notes;  // two columns apart
    ArcShapeValues shape;
  };
  constexpr ArcShapeValues kAbove{5.95, 0.38, 0.33, 0.38};
  constexpr ArcShapeValues kBelow{-5.95, 0.38, -0.33, 0.38};
  const Case cases[] = {
      {"a dotted quarter to an eighth, high", {{20, 12, 1}, {18, 24}}, kAbove},
      {"a dotted quarter to an eighth, low", {{26, 12, 1}, {27, 24}}, kBelow},
      {"over a higher note", {{22, 12}, {17, 12}, {22, 12}}, kAbove},
      {"the editor's shape over stems up", {{25, 12}, {24, 12}}, kAbove},
  };
  test::StaffPageSession();
  for (const int zoom : {100, 200})
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << k.label << " at " << zoom << " %");
      const int c = 20;
      const int last = c + 2 * static_cast<int>(k.notes.size() - 1);
      const Drawn d = DrawArcs(
          zoom,
          [&] {
            test::NewStaffScore();
            for (std::size_t i = 0; i < k.notes.size(); ++i)
              test::PutStaffChord(c + 2 * static_cast<int>(i), 0, {k.notes[i]});
          },
          {{c, k.notes.front().slot, last, k.notes.back().slot, kSlurHead, kSlurTail, k.shape}});
      ASSERT_FALSE(d.arcs.box.isEmpty()) << "no slur";
      const double half = NoteHeadWidth(1.0) / 2 + StemThickness(1.0);
      EXPECT_GE(d.arcs.box.left(), d.Px(ColumnToX(c, 0) - half)) << "starts over its first note";
      EXPECT_LE(d.arcs.box.right(), d.Px(ColumnToX(last, 0) + half)) << "ends over its last note";
      ExpectCrescent(d);
      if (zoom == 200) {
        EXPECT_FALSE(Touch(d.arcs, d.notes)) << "touches a head, dot or stem";
      }
    }
}

}  // namespace
}  // namespace lor
