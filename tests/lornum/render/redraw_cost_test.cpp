// A page redraw costs what the page shows: the room a row's lyrics and tall
// chords need is read from the cells of the rows the redraw places, not of
// every row of the score. Counted in the steps of core/ScanSteps.h, a score
// eight times as long takes the same steps for its first page and for a
// page in its middle; reading every row took eight times as many.
#include <cstdint>
#include <string>

#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "core/ScanSteps.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kScreenRows = 4;

// `rows` rows of one numbered voice, every one full: eighths with octave
// dots below, a chord tone stacked above every other note and a verse of
// lyrics, so that each row needs room of its own.
void BuildRows(int rows) {
  test::NewNumberedScore();
  while (Settings.Int(si::LastRow) < rows - 1)
    if (!GrowScoreBy16Rows()) break;
  ASSERT_GE(Settings.Int(si::LastRow), rows - 1);
  for (int row = 0; row < rows; ++row) {
    std::string verse;
    for (int c = FirstNoteColumn; c < ColumnCount - 1; ++c) {
      if ((c - FirstNoteColumn + 1) % 9 == 0) {
        test::PutBar(c, row);
        continue;
      }
      const int k = (c + row) % 7;
      test::PutNote(c, row, {static_cast<std::uint8_t>(k + 1), 24});
      if (c % 2 == 0) test::PutNote(c, row, {static_cast<std::uint8_t>((k + 2) % 7 + 1), 24, 0, 0, 0, {}, 17});
      if (k == 1) test::PutOctave(c, row, -1);
      verse += "啦";
    }
    LyricsOfRow(row) = verse;
  }
}

// The steps one full redraw of screen page `page` takes.
std::uint64_t StepsToDraw(int page) {
  const std::uint64_t before = ScanSteps;
  test::NumberedPageSession().DrawPage(page);
  return ScanSteps - before;
}

TEST(RedrawCost, APageTakesTheSameStepsHoweverLongTheScore) {
  test::NumberedPageSession().SetZoom(100, kScreenRows);
  const int few = 48;
  const int many = 8 * few;
  // The first page, and the page in the middle of the shorter score.
  for (const int page : {0, few / kScreenRows / 2}) {
    SCOPED_TRACE(page);
    BuildRows(few);
    const std::uint64_t short_score = StepsToDraw(page);
    BuildRows(many);
    const std::uint64_t long_score = StepsToDraw(page);
    EXPECT_GT(short_score, 0u);
    EXPECT_LE(long_score, short_score + short_score / 8) << short_score << " steps for " << few << " rows";
  }
}

}  // namespace
}  // namespace lor
