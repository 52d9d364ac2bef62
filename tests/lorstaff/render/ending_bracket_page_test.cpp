// Lorstaff's bracket of a first ending ends where the player ends the
// ending: at the repeat's bar line that closes it, wherever a stored score
// keeps its end mark, on the screen, in the print preview and enlarged to
// 200 % through the print path, over as many rows as it spans.
#include <string>
#include <vector>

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

}  // namespace
}  // namespace lor
