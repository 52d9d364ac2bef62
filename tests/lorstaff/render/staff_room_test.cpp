// Room on the staff pages: a first bar's rest in the middle of its room, a
// first note's accidental and the first note after a bar line a staff
// space clear, a tempo mark clear above a tuplet's count and a slur.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/ArcTag.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/staff/BarRest.h"
#include "render/staff/RowStartSymbols.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffStems.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/ImageCompare.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Dark;
using test::DifferingBox;
using test::Pixel;

// The columns of [x0, x1] that hold ink on the staff's height outside its
// lines (the tempo mark above left out), left to right.
std::vector<bool> InkColumns(const QImage& grey, int x0, int x1, int row) {
  const int top = Pixel(SlotToY(17, row)), bottom = Pixel(SlotToY(29, row));
  std::vector<int> lines;
  for (int slot = 19; slot <= 27; slot += 2) lines.push_back(Pixel(SlotToY(slot, row)));
  std::vector<bool> ink;
  for (int x = x0; x <= x1; ++x) {
    bool dark = false;
    for (int y = top; y <= bottom && !dark; ++y)
      if (std::none_of(lines.begin(), lines.end(), [y](int l) { return std::abs(y - l) <= 1; })) dark = Dark(grey, x, y);
    ink.push_back(dark);
  }
  return ink;
}

// The widest run of empty columns between the first and the last inked
// one.
int WidestGap(const std::vector<bool>& ink) {
  int widest = 0, run = 0;
  bool started = false;
  for (const bool dark : ink) {
    if (dark) {
      if (started) widest = std::max(widest, run);
      started = true;
      run = 0;
    } else {
      ++run;
    }
  }
  return widest;
}

// The whole-bar rest of a row's first bar stands in the middle of the room
// between the row head (clef, key and, on the first system, the time
// signature) and the bar line, as the rests of later bars stand between
// their lines.
TEST(BarRests, TheFirstBarsRestStandsInTheMiddleOfItsRoom) {
  test::StaffPageSession();
  for (const int row : {0, 1}) {
    SCOPED_TRACE("row " + std::to_string(row));
    test::NewStaffScore();
    for (const int r : {0, 1}) test::SetRowHead(r, 0, -1);
    test::PutStaffChord(FirstNoteColumn, row, {{23, 3, 0, 0, kStaffRestKind}});
    test::PutBar(20, row);
    test::PutStaffChord(24, row, {{23, 6}});
    test::PutBar(40, row);
    const QImage page = test::DrawnStaffPage(2);
    const int x0 = Pixel(ColumnToX(FirstColumn, row) + kClefRoom - 150), bar = Pixel(ColumnToX(20, row));
    const std::vector<bool> ink = InkColumns(page, x0, bar - 2, row);
    // The last run of ink before the bar line is the rest; the ink before
    // it ends the row head.
    int restEnd = static_cast<int>(ink.size()) - 1;
    while (restEnd > 0 && !ink[static_cast<std::size_t>(restEnd)]) --restEnd;
    int restStart = restEnd;
    while (restStart > 0 && ink[static_cast<std::size_t>(restStart - 1)]) --restStart;
    int headEnd = restStart - 1;
    while (headEnd > 0 && !ink[static_cast<std::size_t>(headEnd)]) --headEnd;
    ASSERT_GT(headEnd, 0) << "no row head before the rest";
    const int before = restStart - headEnd, after = bar - (x0 + restEnd);
    EXPECT_NEAR(before, after, Pixel(2 * SlotHeight)) << "from the head " << before << ", to the bar line " << after;
  }
}

// A first note's accidental stands at least a staff space from the row
// head (the key, or the time signature on the first system), whatever the
// key and the accidental.
TEST(Room, AFirstNotesAccidentalStandsAStaffSpaceFromTheRowHead) {
  struct Case {
    int key, slot, accidental;
  };
  test::StaffPageSession();
  for (const int row : {0, 1})
    for (const Case& k : {Case{-3, 23, kNoteNatural}, Case{-3, 24, kNoteFlat}, Case{2, 22, kNoteSharp},
                          Case{0, 25, kNoteSharp}, Case{-5, 21, kNoteDoubleFlat}}) {
      SCOPED_TRACE("row " + std::to_string(row) + ", key " + std::to_string(k.key) + ", slot " + std::to_string(k.slot));
      test::NewStaffScore();
      for (const int r : {0, 1}) test::SetRowHead(r, 0, static_cast<std::int16_t>(k.key));
      test::PutStaffChord(FirstNoteColumn, row, {{k.slot, 12, 0, static_cast<std::int16_t>(k.accidental)}});
      test::PutBar(12, row);
      const QImage page = test::DrawnStaffPage(2);
      const double head = ColumnToX(FirstNoteColumn, row) - NoteHeadWidth(1.0) / 2;
      // From the key's first accidental (or the clef's end) to the head.
      const std::vector<bool> ink =
          InkColumns(page, Pixel(ColumnToX(FirstColumn, row) + kClefRoom - 150), Pixel(head) - 1, row);
      EXPECT_GE(WidestGap(ink), Pixel(2 * SlotHeight));
    }
}

// The first note after a bar line stands at least a staff space from it
// (a stem down close to the line reads as a double bar): the line moves
// left into the room the note before it leaves. Where the note before
// stands in the column next to the line, the line stands halfway on the
// editing screen; on the page the note before takes its room before the
// line.
TEST(Room, TheFirstNoteAfterABarLineStandsAStaffSpaceFromIt) {
  struct Case {
    const char* label;
    test::StaffNote before;
    int beforeColumn;
    test::StaffNote after;
    bool halfway;
  };
  const Case cases[] = {
      {"an eighth, then a stem down", {25, 24}, 10, {17, 12}, false},
      {"a dotted quarter, then a stem up", {23, 12, 1}, 9, {26, 12}, false},
      {"a quarter, then a sharp", {25, 12}, 9, {24, 12, 0, kNoteSharp}, false},
      {"a quarter next to the line", {26, 12}, 11, {26, 12}, true},
  };
  test::StaffPageSession();
  for (const bool onPage : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << k.label << (onPage ? ", on the page" : ", on the screen"));
      PageToolDrawing = onPage;
      test::NewStaffScore();
      test::PutStaffChord(4, 0, {{23, 6}});
      test::PutStaffChord(k.beforeColumn, 0, {k.before});
      test::PutBar(12, 0);
      test::PutStaffChord(13, 0, {k.after});
      test::PutBar(24, 0);
      const QImage page = test::DrawnStaffPage(2);
      const int left = Pixel(ColumnToX(k.beforeColumn, 0)), right = Pixel(ColumnToX(13, 0));
      // The bar line: the one column dark from the staff's top line to its
      // bottom one.
      int bar = -1;
      for (int x = left; x <= right && bar < 0; ++x) {
        bool full = true;
        for (int y = Pixel(SlotToY(19, 0)); y <= Pixel(SlotToY(27, 0)) && full; ++y) full = Dark(page, x, y);
        if (full) bar = x;
      }
      ASSERT_GE(bar, 0) << "no bar line";
      const std::vector<bool> ink = InkColumns(page, left, right, 0);
      const int at = bar - left;
      int after = 0, before = 0;
      while (at + after + 1 < static_cast<int>(ink.size()) && !ink[static_cast<std::size_t>(at + after + 1)]) ++after;
      while (at - before - 1 >= 0 && !ink[static_cast<std::size_t>(at - before - 1)]) ++before;
      if (!k.halfway || onPage) {
        EXPECT_GE(after, Pixel(2 * SlotHeight)) << "from the bar line to the note after it";
      } else {
        EXPECT_NEAR(after, before, 1) << "as far from the note before";
      }
    }
  }
  PageToolDrawing = true;
}

// The tempo mark over the first notes stands clear above a tuplet's count
// there, beamed or bracketed, as it does above their stems.
TEST(Room, TheTempoMarkStandsClearAboveATupletsCount) {
  struct Case {
    const char* label;
    int slot, mode;
    bool beamed;
  };
  test::StaffPageSession();
  for (const Case& k : {Case{"beamed, stems up", 20, voice_mode::kUpper, true},
                        Case{"bracketed, stems up", 17, voice_mode::kUpper, false},
                        Case{"beamed low notes", 26, voice_mode::kFree, true}}) {
    SCOPED_TRACE(k.label);
    test::NewStaffScore();
    const int columns[] = {FirstNoteColumn, FirstNoteColumn + 2, FirstNoteColumn + 4};
    for (const int c : columns) test::PutStaffChord(c, 0, {{k.slot, 24, 0, 0, 1, static_cast<std::uint8_t>(k.mode)}});
    if (k.beamed) test::BeamColumns(0, {columns[0], columns[1], columns[2]}, k.mode);
    test::PutStaffChord(FirstNoteColumn + 6, 0, {{k.slot, 6, 0, 0, 1, static_cast<std::uint8_t>(k.mode)}});
    test::ExpectTempoMarkClearAbove([&k, &columns](bool tuplet) {
      ScoreCell& head = ScoreGrid.At(columns[0], k.slot, 0);
      head.CellText = tuplet ? FormatArcTag(kTupletHead, 1, "U", 0, 0, 0, 0) : "";
      head.TupletNumber = tuplet ? 3 : 0;
      ScoreGrid.At(columns[2], k.slot, 0).CellText = tuplet ? FormatArcTag(kTupletTail, 1, "U", 0, 0, 0, 0) : "";
      return test::DrawnStaffPage(2);
    });
  }
}

// The tempo mark over the first notes stands clear above a slur that
// curves over them, in the default shape over high notes or in the shape
// it was written with over notes with stems up, short, long or tall; it
// stood as high as their heads and stems asked and the slur ran through
// it. Only the slur's ink under the mark counts: its arch may rise higher
// to the right of it.
TEST(Room, TheTempoMarkStandsClearAboveASlur) {
  struct Case {
    const char* label;
    int slot;
    int tail;           // columns from the first note to the slur's last
    std::string shape;  // written on the slur's last note
  };
  test::StaffPageSession();
  const std::string plain = FormatArcShape("", 0, 0, 0, 0);
  const std::string above = FormatArcShape("", 5.95, 0.38, 0.33, 0.38);
  for (const Case& k :
       {Case{"high notes, the default shape", 19, 4, plain}, Case{"stems up, the written shape", 24, 4, above},
        Case{"stems up, over six notes", 24, 10, above},
        Case{"stems up, a tall written arch", 24, 4, FormatArcShape("", 5.95, 0.8, 0.33, 0.8)}}) {
    SCOPED_TRACE(k.label);
    test::NewStaffScore();
    for (int c = FirstNoteColumn; c <= FirstNoteColumn + 10; c += 2) test::PutStaffChord(c, 0, {{k.slot, 24}});
    test::PutStaffChord(FirstNoteColumn + 12, 0, {{k.slot, 12}});
    const auto draw = [&k, &plain](bool tempo, bool slur) {
      Settings[test::kShowTempoOption] = tempo ? 0 : 1;
      ScoreGrid.At(FirstNoteColumn, k.slot, 0).CellText = slur ? FormatArcTagWithShape(kSlurHead, 1, plain) : "";
      ScoreGrid.At(FirstNoteColumn + k.tail, k.slot, 0).CellText =
          slur ? FormatArcTagWithShape(kSlurTail, 1, k.shape) : "";
      return test::DrawnStaffPage(2);
    };
    const QImage slurOnly = draw(false, true);
    const QRect tempo = DifferingBox(draw(true, true), slurOnly);
    ASSERT_FALSE(tempo.isEmpty());
    const QImage neither = draw(false, false);
    ASSERT_FALSE(DifferingBox(slurOnly, neither).isEmpty()) << "no slur";
    const QRect columns(tempo.left() - 1, 0, tempo.width() + 2, neither.height());
    const QRect under = DifferingBox(slurOnly.copy(columns), neither.copy(columns));
    Settings[test::kShowTempoOption] = 0;
    ASSERT_FALSE(under.isEmpty()) << "the slur passes under the mark";
    EXPECT_LT(tempo.bottom() + 1, under.top()) << "tempo to " << tempo.bottom() << ", the slur from " << under.top();
    EXPECT_GE(tempo.top(), 0);
  }
}

}  // namespace
}  // namespace lor
