// The head of a Lorstaff page's first row: the time signature's numbers
// fill the two halves of the staff, the tempo mark stands clear of the
// first notes below it, and a clef mark of a score file leaves the row's
// own clef alone.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "render/Coordinates.h"
#include "render/staff/RowStartSymbols.h"
#include "render/staff/StaffChord.h"
#include "tests/render/StaffScores.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Dark;
using test::kShowTempoOption;
using test::Pixel;

// The box of the pixels of the area that are dark in one picture and not
// in the other, the second picture read `shift` pixel rows lower; empty
// when they agree.
QRect DifferingBoxIn(const QImage& a, const QImage& b, const QRect& area, int shift = 0) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Dark(a, x, y) != Dark(b, x, y + shift)) box |= QRect(x, y, 1, 1);
  return box;
}

// The box of the dark pixels of the area.
QRect DarkBoxIn(const QImage& grey, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Dark(grey, x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// Only the first system shows the time signature: the head of the second
// row, alike in all else, tells its ink from the clef's, the key's and the
// staff lines'. A digit touching a line hides its edge in the line, so the
// edges are taken within two pixels.
TEST(FirstRowHead, TimeSignatureNumbersFillTheHalvesOfTheStaff) {
  struct Case {
    int clef, key, numerator, denominator;
  };
  test::StaffPageSession();
  for (const Case& c : {Case{0, 0, 4, 4}, Case{0, 1, 3, 4}, Case{2, -3, 6, 8}, Case{0, 2, 12, 8}}) {
    SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator) + " key " + std::to_string(c.key));
    test::NewStaffScore();
    Settings[kShowTempoOption] = 1;
    test::SetRowHead(0, c.clef, c.key);
    test::SetRowHead(1, c.clef, c.key);
    // The first bar's metre, as the page applies it at the row start.
    SettingsSet[0].SetMeterNumerator = c.numerator;
    SettingsSet[0].SetMeterDenominator = c.denominator;
    Settings[si::MeterNumerator] = static_cast<float>(c.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(c.denominator);
    const QImage page = test::DrawnStaffPage(2);
    const int top = Pixel(SlotToY(19, 0)), middle = Pixel(SlotToY(23, 0)), bottom = Pixel(SlotToY(27, 0));
    const int shift = Pixel(SlotToY(23, 1)) - middle;
    const int left = Pixel(ColumnToX(FirstColumn, 0)), right = Pixel(ColumnToX(FirstNoteColumn, 0));
    const QRect upper = DifferingBoxIn(page, page, QRect(QPoint(left, top - 10), QPoint(right, middle)), shift);
    const QRect lower = DifferingBoxIn(page, page, QRect(QPoint(left, middle + 1), QPoint(right, bottom + 10)), shift);
    ASSERT_FALSE(upper.isEmpty());
    ASSERT_FALSE(lower.isEmpty());
    EXPECT_NEAR(upper.top(), top, 2);
    EXPECT_NEAR(upper.bottom(), middle, 2);
    EXPECT_NEAR(lower.top(), middle, 2);
    EXPECT_NEAR(lower.bottom(), bottom, 2);
  }
}

// The head of the first row, read across inside the staff (its lines left
// out): clef, each accidental of the key, the time signature and the first
// note stand apart, each with blank pixels before the next, and a staff
// space lies between the time signature and the note.
TEST(FirstRowHead, ClefKeyTimeSignatureAndFirstNoteDoNotTouch) {
  struct Case {
    int key, numerator, denominator;
  };
  test::StaffPageSession();
  for (const Case& c : {Case{-4, 2, 4}, Case{3, 6, 8}, Case{7, 3, 4}, Case{-7, 2, 2}, Case{0, 4, 4}}) {
    SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator) + " key " + std::to_string(c.key));
    test::NewStaffScore();
    Settings[kShowTempoOption] = 1;
    test::SetRowHead(0, 0, c.key);
    test::SetRowHead(1, 0, c.key);
    // The first bar's metre, as the page applies it at the row start.
    SettingsSet[0].SetMeterNumerator = c.numerator;
    SettingsSet[0].SetMeterDenominator = c.denominator;
    Settings[si::MeterNumerator] = static_cast<float>(c.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(c.denominator);
    test::PutStaffChord(FirstNoteColumn, 0, {{24}});
    const QImage page = test::DrawnStaffPage(2);
    const int top = Pixel(SlotToY(17, 0)), bottom = Pixel(SlotToY(29, 0));
    std::vector<int> lines;
    for (int slot = 19; slot <= 27; slot += 2) lines.push_back(Pixel(SlotToY(slot, 0)));
    const int left = Pixel(ColumnToX(FirstColumn, 0)) + 1;
    const int right = Pixel(ColumnToX(FirstNoteColumn, 0) + 200);
    // Runs of pixel columns with ink, left to right.
    std::vector<std::pair<int, int>> runs;
    for (int x = left; x <= right; ++x) {
      bool ink = false;
      for (int y = top; y <= bottom && !ink; ++y)
        ink = Dark(page, x, y) && std::find(lines.begin(), lines.end(), y) == lines.end();
      if (!ink) continue;
      if (!runs.empty() && runs.back().second == x - 1)
        runs.back().second = x;
      else
        runs.emplace_back(x, x);
    }
    const std::size_t expected = 1 + static_cast<std::size_t>(std::abs(c.key)) + 1 + 1;
    ASSERT_EQ(runs.size(), expected) << "clef, accidentals, time signature and note apart";
    const auto& meter = runs[runs.size() - 2];
    const auto& note = runs.back();
    EXPECT_GE(note.first - meter.second - 1, 8) << "a staff space before the first note";
  }
}

// The mark's ink is what the picture loses when the layout hides it; the
// stem's is the ink above the staff where the mark stands.
TEST(FirstRowHead, TempoMarkStandsClearOfTheFirstNotesStem) {
  test::StaffPageSession();
  for (const int slot : {23, 19, 15}) {
    SCOPED_TRACE("first note at slot " + std::to_string(slot));
    test::NewStaffScore();
    // Quarters under the note of the mark and under its number.
    for (const int column : {FirstNoteColumn + 1, FirstNoteColumn + 3})
      test::PutStaffChord(column, 0, {{slot, 12, 0, 0, 1, voice_mode::kUpper}});
    Settings[kShowTempoOption] = 0;
    const QImage shown = test::DrawnStaffPage(2);
    Settings[kShowTempoOption] = 1;
    const QImage hidden = test::DrawnStaffPage(2);
    Settings[kShowTempoOption] = 0;
    const QRect page = shown.rect();
    const QRect mark = DifferingBoxIn(shown, hidden, page);
    ASSERT_FALSE(mark.isEmpty());
    const QRect stems =
        DarkBoxIn(hidden, QRect(QPoint(mark.left(), 0), QPoint(mark.right(), Pixel(SlotToY(19, 0)) - 2)));
    ASSERT_FALSE(stems.isEmpty()) << "no stem under the mark";
    EXPECT_LT(mark.bottom(), stems.top() - 1)
        << "mark " << mark.top() << ".." << mark.bottom() << ", stem from " << stems.top();
  }
}

// The clef marks a score file may hold (the treble or the bass clef from
// there on, a C clef on its slot) draw the clef they set: in the row head,
// where the row's own clef stands, nothing over it; in a bar, a clef as
// tall as one, on the staff, and no octave text.
TEST(FirstRowHead, AClefMarkShowsItsClefInABarAndNothingOverTheRowsClef) {
  test::StaffPageSession();
  const double space = 2 * SlotHeight;
  for (const std::int16_t code : {kCodeTrebleClefMark, kCodeBassClefMark, kCodeCClefMark}) {
    SCOPED_TRACE("clef mark " + std::to_string(code));
    const auto drawn = [code](int column) {
      test::NewStaffScore();
      Settings[kShowTempoOption] = 1;
      test::PutStaffChord(FirstNoteColumn + 1, 0, {{23, 12}});
      if (column != 0) PutSymbol(ScoreGrid.At(column, 23, 0), code, column, 0);
      return test::DrawnStaffPage(2);
    };
    const QImage plain = drawn(0);
    EXPECT_TRUE(DifferingBoxIn(drawn(FirstColumn), plain, plain.rect()).isEmpty()) << "ink over the row head";
    const QRect clef = DifferingBoxIn(drawn(FirstNoteColumn + 6), plain, plain.rect());
    ASSERT_FALSE(clef.isEmpty());
    EXPECT_GE(clef.height(), Pixel(2 * space)) << "as tall as a clef";
    EXPECT_GE(clef.top(), Pixel(SlotToY(19, 0) - 1.5 * space)) << "on the staff";
    EXPECT_LE(clef.bottom(), Pixel(SlotToY(27, 0) + 1.5 * space)) << "on the staff";
  }
}

}  // namespace
}  // namespace lor
