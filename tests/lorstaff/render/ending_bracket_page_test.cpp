// Lorstaff's bracket of a first ending ends where the player ends the
// ending: at the repeat's bar line that closes it, wherever a stored score
// keeps its end mark, on the screen, in the print preview and enlarged to
// 200 % through the print path, over as many rows as it spans; and on
// every row it spans it stands over the notes under it.
#include <QImage>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "render/Coordinates.h"

#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/EndingBracketRows.h"
#include "tests/render/StoredEndingBrackets.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// The first page of a stored score: at 100 % on the screen and in the
// preview, at 200 % enlarged.
std::vector<test::PageDrawing> StoredScorePages(const std::string& name, int zoom) {
  RenderSession& session = test::StaffPageSession();
  test::OpenStoredEnding(session, "tests/lorstaff/playback/fixtures/" + name + ".mus");
  if (zoom != 100) return {{"enlarged", test::DrawnStaffPageAt(zoom, name + "_enlarged.png"), 1500.0 / zoom}};
  return {{"screen", test::DrawnStaffPage()}, test::PreviewDrawing(session)};
}

TEST(EndingBracketPage, EndsAtTheRepeatBarLineThatClosesIt) {
  test::StaffPageSession();
  test::ExpectStoredEndingBracketsEndWherePlayed(StoredScorePages);
}

// Whatever bar closes a first ending, with or without a repeat inside it
// and before a second ending, its bracket ends where the music leaves it,
// wherever its end mark stands.
TEST(EndingBracketPage, EndsWhereTheMusicLeavesTheEndingWhateverBarClosesIt) {
  test::StaffPageSession();
  test::ExpectEveryStoredEndingBracketEndsWherePlayed(StoredScorePages);
}

// A bracket over several rows carries its line over every row between its
// first and its last, and ends on its last where the music leaves it,
// across page breaks.
TEST(EndingBracketPage, RunsOverEveryRowItSpansToWhereTheMusicLeaves) {
  test::ExpectBracketsOverRowsEndWhereTheMusicLeaves(test::StaffPageSession());
}

// Every note of the bracket's rows moved up to C6 or B5, on the second
// ledger line above the staff or under it, where the line of a bracket at
// its marks' slot would cross their heads; their stems stay down.
void RaiseTheNotesUnderTheBracket(const test::BracketRowsCase& k) {
  for (int row = 0; row < k.rows; ++row)
    for (int token = 0; token < test::kRowTokens; ++token)
      for (int slot = kSlotStaffMiddleLine - 2; slot <= kSlotStaffMiddleLine; ++slot) {
        const int column = test::TokenColumn(token);
        ScoreCell& note = ScoreGrid.At(column, slot, row);
        if (note.SymbolCode != kCodeStaffNote) continue;
        // Beside an ending's mark in the column the other of the two.
        int high = token % 2 == 0 ? 16 : 15;
        if (ScoreGrid.Get(column, high, row).SymbolCode != 0) high = 31 - high;
        ScoreGrid.At(column, high, row) = note;
        note = ScoreCell{};
      }
}

// On its first row from its start, on the rows it runs on through and on
// its last up to where the music leaves it, the bracket's line stands
// clear over the heads of the high notes under it: the pixels just over
// it are blank all along it, where a line through the heads has them
// dark. On the screen at 100 % and 200 % and on paper.
TEST(EndingBracketPage, StandsOverTheHighNotesOfEveryRowItSpans) {
  RenderSession& session = test::StaffPageSession();
  for (const test::Drawing& d : test::kDrawings) {
    SCOPED_TRACE(d.name);
    for (const test::BracketRowsCase& k : test::kBracketRowsCases) {
      if (!k.staff) continue;
      SCOPED_TRACE(k.name);
      test::BuildBracketRows(k);
      RaiseTheNotesUnderTheBracket(k);
      for (int p = 0; p * k.rowsPerPage < k.rows; ++p) {
        const test::DrawnPage page = test::DrawPageOf(session, d, k.rowsPerPage, p, "bracket_over_high_notes");
        const auto px = [&page](double twips) { return static_cast<int>(page.Px(twips) + 0.5); };
        const QImage grey = test::Grey(page.picture);
        const int slack = std::max(2, px(30));
        for (int row = p * k.rowsPerPage; row < (p + 1) * k.rowsPerPage && row < k.rows; ++row) {
          SCOPED_TRACE("row " + std::to_string(row + 1));
          const double column = ColumnToX(test::TokenColumn(1), row) - ColumnToX(test::TokenColumn(0), row);
          const auto line = test::BracketLineIn(page.picture, px(SlotToY(kSlotJumpMark - 10, row)),
                                                px(SlotToY(kSlotStaffTopLine - 1, row)), px(1.5 * column), slack,
                                                px(60), px(column));
          ASSERT_TRUE(line.has_value()) << "no bracket";
          const auto dark = [&grey](int x, int y) { return grey.constScanLine(y)[x] < 128; };
          int over = line->y - 1;
          while (over > 0 && dark((line->left + line->right) / 2, over)) --over;
          int crossed = 0;
          for (int x = line->left + slack; x <= line->right - slack; ++x) crossed += dark(x, over);
          EXPECT_EQ(crossed, 0) << "dark pixels just over the line from " << line->left << " to " << line->right;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lor
