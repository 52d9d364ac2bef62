// A page redraw costs what the page shows: the room a row's lyrics and tall
// chords need is read from the cells of the rows the redraw places, not of
// every row of the score. Counted in the instructions the redraw executes
// (tests/InstructionCount.h), a score eight times as long takes about the
// instructions of the short one for its first page and for a page in its
// middle; reading every row took eight times as many.
#include <cstdint>
#include <string>

#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "tests/InstructionCount.h"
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

// The instructions one full redraw of screen page `page` takes, once what
// a first redraw makes for later ones (the glyphs, the fonts) is made.
std::uint64_t InstructionsToDraw(int page) {
  test::NumberedPageSession().DrawPage(page);
  return test::InstructionsOf([page] { test::NumberedPageSession().DrawPage(page); });
}

TEST(RedrawCost, APageTakesAboutTheSameInstructionsHoweverLongTheScore) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  test::NumberedPageSession().SetZoom(100, kScreenRows);
  const int few = 48;
  const int many = 8 * few;
  // The first page, and the page in the middle of the shorter score.
  for (const int page : {0, few / kScreenRows / 2}) {
    SCOPED_TRACE(page);
    BuildRows(few);
    const std::uint64_t short_score = InstructionsToDraw(page);
    BuildRows(many);
    const std::uint64_t long_score = InstructionsToDraw(page);
    EXPECT_LE(long_score, short_score + short_score / 8)
        << short_score << " instructions for " << few << " rows, " << long_score << " for " << many;
  }
}

}  // namespace
}  // namespace lor
