// The bar numbers over a system's first row as both programs draw them, on
// the screen at 100 % and 200 % and on paper: boxed or plain, at every bar
// or every second one, they keep a blank from the ink of the row shown
// above them, its low notes, a wedge under it and none, one or two verses
// under it; over staff rows, numbered rows, and a numbered row under the
// staff of a mixed system.
//
// The numbers are found as the ink they add to a page whose row above
// holds its notes alone (the page drawn with them and without them); on the
// page with everything they stand where that ink matches best, as far
// lower as their row then stands.
#include <QImage>
#include <cstdint>
#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "tests/render/AddedInk.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::AddedInk;
using test::Drawing;
using test::DrawnPage;
using test::kDrawings;
using test::PixelBox;

RenderSession& Session() { return test::PageSession(); }

struct NumberStyle {
  const char* name;
  std::int32_t noBox, interval;
};

constexpr NumberStyle kStyles[] = {
    {"boxed at every bar", 0, 0},
    {"plain at every bar", 1, 0},
    {"boxed at every second bar", 0, 1},
};

enum class Rows { Staff, Numbered, NumberedUnderStaff };

struct Layout {
  const char* name;
  Rows rows;
  int upper, lower;  // the row with the verse, the first row of the next system
};

constexpr Layout kLayouts[] = {
    {"staff rows", Rows::Staff, 0, 1},
    {"numbered rows", Rows::Numbered, 0, 1},
    {"a numbered row under a mixed system's staff", Rows::NumberedUnderStaff, 1, 2},
};

// The bar-number style is the program's, which no new score resets.
struct StyleRestored {
  std::int32_t shown = ShowBarNumbers, noBox = BarNumberNoBox, interval = BarNumberInterval;
  ~StyleRestored() {
    ShowBarNumbers = shown;
    BarNumberNoBox = noBox;
    BarNumberInterval = interval;
  }
};

bool IsStaffRow(const Layout& l, int row) { return l.rows == Rows::Staff || (l.rows == Rows::NumberedUnderStaff && row % 2 == 1); }

void PutMark(int column, int slot, int row, std::int16_t code) {
  ScoreGrid.At(column, slot, row).SymbolCode = code;
  test::CountPlaced(column, row);
}

// Bars of four columns; the row above low notes (their stems and ledger
// lines, or low octave dots over eighths' underlines), the next system's
// first row notes with their stems down, or plain digits.
void BuildCase(const Layout& l, const NumberStyle& style, int verses, bool wedge, bool numbers, bool above) {
  if (l.rows == Rows::Numbered)
    test::NewNumberedScore();
  else
    test::NewStaffScore(l.rows == Rows::NumberedUnderStaff ? 2 : 1, l.rows == Rows::NumberedUnderStaff);
  Settings[si::HideControlMarks] = 1;
  ShowBarNumbers = numbers ? 1 : 0;
  BarNumberNoBox = style.noBox;
  BarNumberInterval = style.interval;
  const int voices = l.rows == Rows::NumberedUnderStaff ? 2 : 1;
  for (int row = 0; row < (l.lower / voices + 1) * voices; ++row) {
    const bool low = row == l.upper;
    for (int c = FirstNoteColumn; c < ColumnCount - 1; ++c) {
      const int step = c - FirstNoteColumn;
      if (step % 8 == 7) {
        test::PutBar(c, row);
        continue;
      }
      if (step % 2 != 0) continue;
      if (IsStaffRow(l, row)) {
        test::PutStaffChord(c, row, {{low ? 31 + step % 3 : 21 + step % 2, 12}});
      } else {
        test::PutNote(c, row, {static_cast<std::uint8_t>(1 + step % 7), static_cast<std::uint8_t>(low ? 24 : 12)});
        if (low) test::PutOctave(c, row, -1);
      }
    }
    test::PutBar(ColumnCount - 1, row);
  }
  if (!above) return;
  if (verses == 1) LyricsOfRow(l.upper) = "  一  二  三  四  五  六  七  八  九  十  一  二  三  四  五  六";
  if (verses == 2)
    LyricsOfRow(l.upper) =
        "  一  二  三  四  五  六  七  八  九  十  一  二  三  四  五  六\r\n"
        "  春  风  吹  过  田  野  花  开  山  水  春  风  吹  过  田  野";
  if (wedge) {
    const int slot = IsStaffRow(l, l.upper) ? 36 : 30;
    PutMark(FirstNoteColumn + 4, slot, l.upper, kCodeOpeningWedgeStart);
    PutMark(FirstNoteColumn + 20, slot, l.upper, kCodeOpeningWedgeEnd);
  }
}

// The rows without the verse, marks and numbers depend on the layout only,
// the numbers alone on the layout and the style: each is drawn once and
// read for every page with everything that shares it.
TEST(BarNumberClearance, BarNumbersKeepABlankFromTheVerseMarksAndNotesOfTheRowAbove) {
  StyleRestored restored;
  int n = 0;
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    for (const Layout& l : kLayouts) {
      Session();
      const std::string layout = "bar_numbers_" + std::to_string(n + 1);
      BuildCase(l, kStyles[0], 0, false, false, false);
      const DrawnPage without = test::DrawFirstPage(Session(), d, 4, layout + "_without");
      for (const NumberStyle& style : kStyles) {
        SCOPED_TRACE(std::string(l.name) + ", " + style.name);
        BuildCase(l, style, 0, false, true, false);
        const DrawnPage alone = test::DrawFirstPage(Session(), d, 4, "bar_numbers_" + std::to_string(n + 1) + "_alone");
        const int upperLine = static_cast<int>(alone.Px(SlotToY(kSlotStaffMiddleLine, l.upper)));
        const int lowerLine = static_cast<int>(alone.Px(SlotToY(kSlotStaffMiddleLine, l.lower)));
        ASSERT_EQ(without.picture.size(), alone.picture.size());
        // The numbers over the lower row: between the two rows' note lines.
        const PixelBox between{0, upperLine, alone.picture.width() - 1, lowerLine};
        const AddedInk numbers(alone.picture, without.picture, between);
        if (numbers.Empty()) {
          ADD_FAILURE() << "no bar number drawn";
          n += 6;
          continue;
        }
        for (int verses = 0; verses <= 2; ++verses)
          for (const bool wedge : {false, true}) {
            SCOPED_TRACE(std::to_string(verses) + " verses" + (wedge ? ", a wedge under the row above" : ""));
            const std::string name = "bar_numbers_" + std::to_string(++n);
            BuildCase(l, style, verses, wedge, true, true);
            const DrawnPage all = test::DrawFirstPage(Session(), d, 4, name);
            ASSERT_EQ(all.picture.size(), alone.picture.size());
            // Where they stand on the page with everything: the row may stand
            // lower, never higher.
            const int reach = static_cast<int>(all.Px(40 * SlotHeight));
            int shift = 0, bestMatch = -1;
            for (int tried = 0; tried <= reach; ++tried) {
              int match = 0;
              for (int y = numbers.Box().top; y <= numbers.Box().bottom; ++y)
                for (int x = numbers.Box().left; x <= numbers.Box().right; ++x)
                  match += numbers.Holds(x, y) && y + tried < all.picture.height() &&
                           test::DarkInk(all.picture, x, y + tried);
              if (match > bestMatch) bestMatch = match, shift = tried;
            }
            if (bestMatch < numbers.Count() * 9 / 10) {
              ADD_FAILURE() << "the numbers not found on the page with everything";
              continue;
            }
            const int blank = static_cast<int>(all.Px(45) + 0.5);
            EXPECT_EQ(numbers.ForeignIn(all.picture, numbers.Box().Grown(blank), shift), 0)
                << "other ink within the blank round the numbers (" << numbers.Box().left << ","
                << numbers.Box().top + shift << ")-(" << numbers.Box().right << "," << numbers.Box().bottom + shift
                << ")";
          }
      }
    }
  }
}

}  // namespace
}  // namespace lor
