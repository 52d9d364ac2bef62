// Room between the columns of numbered rows, measured on the drawn page as a
// musician reads it: a sign after a bar line or on a row's first note stands
// clear of the line or bracket, a digit before a bar line clear of it,
// digits of neighbouring beats apart, sixteenths of an imported melody each
// on its own, and four verses one under the other without touching.
#include <QImage>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/RowMarks.h"
#include "platform/Rounding.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "tests/lornum/render/InkRuns.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/TempFolder.h"
#include "tests/render/NumberedSpacingScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

using test::InkRun;
using test::PagePixel;

// The runs of black ink on a row's note line (its coloured guide line is no
// ink), from one x to another (pixels); only left and right are set.
std::vector<InkRun> NoteLineRuns(const QImage& picture, int row, int from, int to) {
  const int y = PagePixel(SlotToY(23, row));
  const int half = PagePixel(DigitHalfHeight * 0.8);
  const std::vector<bool> inked = test::InkedColumns(picture, from, to, y - half, y + half);
  std::vector<InkRun> runs;
  for (std::size_t i = 0; i < inked.size(); ++i) {
    if (!inked[i]) continue;
    const int x = from + static_cast<int>(i);
    if (i == 0 || !inked[i - 1]) runs.push_back({x, x, 0, 0});
    runs.back().right = x;
  }
  return runs;
}

// The width of the widest run: a digit of the row.
int DigitRunWidth(const std::vector<InkRun>& runs) {
  int width = 0;
  for (const InkRun& r : runs) width = std::max(width, r.right - r.left + 1);
  return width;
}

// The blank pixel columns between each run and the next.
std::vector<int> Gaps(const std::vector<InkRun>& runs) {
  std::vector<int> gaps;
  for (std::size_t i = 1; i < runs.size(); ++i) gaps.push_back(runs[i].left - runs[i - 1].right - 1);
  return gaps;
}

TEST(RowSpacing, SignsStandClearOfBarLinesAndTheSystemBracket) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::BuildAccidentalsAfterBarLines();
    session.SetZoom(zoom, 4);
    session.DrawPage(0);
    const QImage& picture = session.Picture().RetainedImage();
    // Between the two voices only the bracket and the bar lines have ink.
    const int between = (PagePixel(SlotToY(23, 0)) + PagePixel(SlotToY(23, 1))) / 2;
    const std::vector<InkRun> strokes = test::InkRunsIn(picture, 0, picture.width() - 1, between - 2, between + 2);
    const int firstNote = PagePixel(ColumnToX(FirstNoteColumn, 0));
    const int finalBar = PagePixel(ColumnToX(27, 0));
    int bracketRight = -1;
    std::vector<InkRun> bars;
    for (const InkRun& s : strokes) {
      if (s.right < firstNote - PagePixel(DigitWidth) / 2)
        bracketRight = std::max(bracketRight, s.right);
      else if (s.right < finalBar - PagePixel(DigitWidth) / 2)
        bars.push_back(s);
    }
    ASSERT_GE(bracketRight, 0) << "the system's bracket";
    ASSERT_EQ(bars.size(), 4u);
    for (const int row : {0, 1}) {
      SCOPED_TRACE(row);
      const std::vector<InkRun> runs = NoteLineRuns(picture, row, 0, finalBar - PagePixel(DigitWidth) / 2);
      // A plain digit: the 3 of the second column.
      const int three = PagePixel(ColumnToX(5, row));
      const auto digit = std::find_if(runs.begin(), runs.end(), [&](const InkRun& r) { return r.right >= three; });
      ASSERT_NE(digit, runs.end());
      const int room = (digit->right - digit->left + 1) * 2 / 5;

      // The bracket stands alone; the sign of the first note comes after a blank.
      const auto bracket =
          std::find_if(runs.begin(), runs.end(), [&](const InkRun& r) { return r.right >= bracketRight - 1; });
      ASSERT_NE(bracket, runs.end());
      ASSERT_NE(bracket + 1, runs.end());
      EXPECT_LE(bracket->right, bracketRight + 1) << "the first note's sign is printed over the bracket";
      EXPECT_GE((bracket + 1)->left - bracket->right - 1, 1) << "the first note's sign touches the bracket";
      for (const InkRun& bar : bars) {
        const auto at = std::find_if(runs.begin(), runs.end(),
                                     [&](const InkRun& r) { return r.left <= bar.right && r.right >= bar.left; });
        ASSERT_NE(at, runs.end()) << "bar at " << bar.left;
        EXPECT_LE(at->right - at->left, bar.right - bar.left + 1) << "bar at " << bar.left << " touches a digit or sign";
        ASSERT_NE(at, runs.begin());
        ASSERT_NE(at + 1, runs.end());
        EXPECT_GE(at->left - (at - 1)->right - 1, room) << "room before the bar at " << bar.left;
        EXPECT_GE((at + 1)->left - at->right - 1, room) << "room after the bar at " << bar.left;
      }
    }
  }
}

TEST(RowSpacing, DigitsOfNeighbouringBeatsStandApartAndVersesNeverTouch) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::BuildBeatsAndVerses();
    session.SetZoom(zoom, 4);
    session.DrawPage(0);
    const QImage& picture = session.Picture().RetainedImage();
    const int digitWidth = PagePixel(DigitWidth);
    // Eight eighths in four beats, then eight sixteenths in two.
    for (const auto& [first, last, beat] : {std::tuple{3, 10, 2}, std::tuple{12, 19, 4}}) {
      SCOPED_TRACE(first);
      const std::vector<InkRun> runs = NoteLineRuns(picture, 0, PagePixel(ColumnToX(first, 0)) - digitWidth / 2,
                                                    PagePixel(ColumnToX(last, 0)) + digitWidth / 2);
      ASSERT_EQ(runs.size(), 8u) << "every digit stands on its own";
      const int room = DigitRunWidth(runs) * 2 / 5;
      const std::vector<int> gaps = Gaps(runs);
      for (std::size_t i = 0; i < gaps.size(); ++i) {
        if ((i + 1) % static_cast<std::size_t>(beat) == 0) {
          EXPECT_GE(gaps[i], room) << "between beats after " << i;
        }
      }
    }
    // The four verses: bands of inked pixel rows with blank rows between.
    const int left = PagePixel(ColumnToX(3, 0)) - digitWidth;
    const int right = PagePixel(ColumnToX(20, 0)) + digitWidth;
    const int top = PagePixel(SlotToY(23, 0) + FirstVerseDepth(0));
    const int bottom = PagePixel(SlotToY(23, 1)) - PagePixel(2 * DigitHalfHeight);
    int bands = 0, height = 0;
    for (int y = top; y <= bottom; ++y) {
      bool ink = false;
      for (int x = left; x <= right && !ink; ++x) ink = qGray(picture.pixel(x, y)) < 180;
      if (ink) {
        ++height;
        continue;
      }
      if (height > 2) ++bands;
      height = 0;
    }
    EXPECT_EQ(bands, 4) << "four verses, each clear of the next";
  }
}

TEST(RowSpacing, AnImportedMelodysSixteenthsEachHaveTheirRoom) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::ImportSixteenths();
    session.SetZoom(zoom, 4);
    session.DrawPage(0);
    const QImage& picture = session.Picture().RetainedImage();
    std::vector<int> bars;
    for (int c = FirstNoteColumn; c <= ColumnCount; ++c)
      if (ScoreGrid.Get(c, kSlotBarLine, 0).SymbolCode == kCodeBarLine) bars.push_back(c);
    ASSERT_GE(bars.size(), 3u);
    // The third bar: two beats of four sixteenths; the bar lines' strokes,
    // two pixels wide at 200 %, left out.
    const std::vector<InkRun> runs =
        NoteLineRuns(picture, 0, PagePixel(ColumnToX(bars[1], 0)) + 3, PagePixel(ColumnToX(bars[2], 0)) - 3);
    ASSERT_EQ(runs.size(), 8u) << "every sixteenth stands on its own";
    EXPECT_GE(Gaps(runs)[3], DigitRunWidth(runs) * 2 / 5) << "the beats stand apart";
  }
}

// An imported melody whose every half beat is a triplet of sixteenths:
// each line holds only the bars whose digits keep their blank, so that on
// the printed page every digit of the first line stands on its own, twelve
// to the bar, a quarter of a digit at least from the next (a bar line's ink
// is a narrow run of its own).
TEST(RowSpacing, AnImportedMelodysSixteenthTripletsEachHaveTheirRoom) {
  RenderSession& session = test::NumberedPageSession();
  const test::TempFolder folder("lor_sixteenth_triplets");
  session.SetZoom(100, 4);
  test::ImportSixteenthTriplets(folder.path());
  int bars = 0;
  for (int c = FirstNoteColumn; c <= ColumnCount; ++c) bars += ScoreGrid.Get(c, kSlotBarLine, 0).SymbolCode == kCodeBarLine;
  ASSERT_GE(bars, 2);
  QtSurface paper(1, 1);
  session.DrawPagePrinted(0, paper);
  const QImage& picture = paper.RetainedImage();
  const std::vector<InkRun> runs = NoteLineRuns(picture, 0, 0, picture.width() - 1);
  const int digit = DigitRunWidth(runs);
  int digits = 0, narrowest = digit;
  const InkRun* before = nullptr;
  for (const InkRun& r : runs) {
    // A bar line's ink is a narrow run, which stands between the digits on
    // either side of it.
    if (2 * (r.right - r.left + 1) <= digit) {
      before = nullptr;
      continue;
    }
    ++digits;
    if (before != nullptr) narrowest = std::min(narrowest, r.left - before->right - 1);
    before = &r;
  }
  EXPECT_EQ(digits, 12 * bars) << "every digit stands on its own";
  EXPECT_GE(4 * narrowest, digit) << "the narrowest blank between two digits, a quarter of a digit at least";
}

// Notes typed one after another into a wide bar stand by their time on the
// page: every quarter as far from the next as any other, an eighth half as
// far, a dotted quarter one and a half times, the last quarter its room
// before the bar line, and nothing crowded into the bar's left part.
TEST(RowSpacing, NotesTypedAtTheLeftOfAWideBarStandByTheirTime) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::BuildNotesTypedAtTheLeftOfWideBars();
    session.SetZoom(zoom, 4);
    session.DrawPage(0);
    const QImage& picture = session.Picture().RetainedImage();
    const std::vector<InkRun> runs = NoteLineRuns(
        picture, 0, PagePixel(ColumnToX(FirstNoteColumn, 0)) - PagePixel(DigitWidth), PagePixel(ColumnToX(38, 0)));
    // The digits (the dot is narrower) and the bar lines (narrower still).
    const int width = DigitRunWidth(runs);
    std::vector<int> digits, bars;
    for (const InkRun& r : runs) {
      const int w = r.right - r.left + 1;
      if (w * 2 > width) digits.push_back(r.left);
      else if (w <= 1 + zoom / 100) bars.push_back(r.left);
    }
    ASSERT_EQ(digits.size(), 8u);
    ASSERT_EQ(bars.size(), 2u);
    const int slack = 1 + zoom / 100;
    // A bar's quarters (its columns are the bar's own: a wider bar gives
    // each a little more).
    const int first = digits[3] - digits[2], second = digits[5] - digits[4];
    for (const int quarter : {first, second}) EXPECT_GE(quarter, 3 * width) << "the quarters are crowded";
    for (const int k : {5, 6}) EXPECT_NEAR(digits[k + 1] - digits[k], second, slack) << "quarter " << k;
    EXPECT_NEAR(2 * (digits[2] - digits[1]), first, 2 * slack) << "the eighth";
    EXPECT_NEAR(2 * (digits[1] - digits[0]), 3 * first, 2 * slack) << "the dotted quarter";
    for (const auto& [last, bar, quarter] : {std::tuple{digits[3], bars[0], first}, std::tuple{digits[7], bars[1], second}}) {
      EXPECT_GT(bar - last, quarter / 2) << "the bar line after " << last;
      EXPECT_LT(bar - last, quarter * 5 / 4) << "the bar line after " << last;
    }
  }
}

// The digit after a repeat's thick line keeps at least the blank a digit
// keeps after a plain bar line, on the page and on paper alike.
TEST(RowSpacing, ADigitAfterARepeatsThickLineKeepsABarLinesBlank) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::BuildRepeatsBeforeDigits();
    session.SetZoom(zoom, 4);
    session.DrawPage(0);
    const QImage& picture = session.Picture().RetainedImage();
    // The blank between the last stroke of the bar line in `column` and the
    // digit after it.
    const auto blankAfter = [&](int column) {
      const std::vector<InkRun> runs =
          NoteLineRuns(picture, 0, PagePixel(ColumnToX(column, 0)) - PagePixel(DigitWidth) / 4,
                       PagePixel(ColumnToX(column + 1, 0)) + PagePixel(DigitWidth));
      return runs.size() < 2 ? -1 : runs[runs.size() - 1].left - runs[runs.size() - 2].right - 1;
    };
    const int plain = blankAfter(14);
    ASSERT_GT(plain, 0);
    EXPECT_GE(blankAfter(8), plain) << "the digit after \":‖\"";
  }
}

// Scores of the oldest versions set a bar line two columns after a half
// note: its dash stands before the line, never across it.
TEST(RowSpacing, AHalfNotesDashStopsBeforeTheBarLineInOldScores) {
  RenderSession& session = test::NumberedPageSession();
  for (void (*load)() : {test::LoadHalfBeforeBarV20, test::LoadHalfBeforeBarV30, test::LoadHalfBeforeBarV31}) {
    for (const int zoom : {100, 200}) {
      load();
      session.SetZoom(zoom, 4);
      session.DrawPage(0);
      int half = 0, bar = 0;
      for (int c = FirstNoteColumn; c <= ColumnCount && bar == 0; ++c) {
        if (ScoreGrid.Get(c, 23, 0).ValueCode == 6 && ScoreGrid.Get(c, 23, 0).SymbolCode == kCodeNumberedNote) half = c;
        if (half != 0 && ScoreGrid.Get(c, kSlotBarLine, 0).SymbolCode == kCodeBarLine) bar = c;
      }
      ASSERT_NE(bar, 0) << "a half note and the bar line after it";
      SCOPED_TRACE(std::to_string(zoom) + " %, bar in column " + std::to_string(bar));
      const std::vector<InkRun> runs = NoteLineRuns(session.Picture().RetainedImage(), 0, PagePixel(ColumnToX(half, 0)),
                                                    PagePixel(ColumnToX(bar + 1, 0)) + PagePixel(DigitWidth));
      // The digit, its dash, the bar line and the next digit, each apart.
      ASSERT_EQ(runs.size(), 4u);
      EXPECT_LE(runs[2].right - runs[2].left, 1 + zoom / 100) << "something is drawn across the bar line";
    }
  }
}

}  // namespace
}  // namespace lor
