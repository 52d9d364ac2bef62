// Lornum's bracket of a first ending ends where the player ends the ending:
// at the repeat's bar line that closes it, wherever a stored score keeps
// its end mark, on the screen at 100 % and 200 % and in the print preview,
// over as many rows as it spans.
#include <string>
#include <vector>

#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/EndingBracketRows.h"
#include "tests/render/StoredEndingBrackets.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// The first page of a stored score on the screen and in the preview, at
// the zoom.
std::vector<test::PageDrawing> StoredScorePages(const std::string& name, int zoom) {
  RenderSession& session = test::NumberedPageSession();
  test::OpenStoredEnding(session, "tests/lornum/playback/fixtures/" + name + ".mjp");
  session.SetZoom(zoom, 4);
  session.DrawPage(0);
  return {{"screen", session.Picture().RetainedImage().copy()}, test::PreviewDrawing(session)};
}

TEST(EndingBracket, EndsAtTheRepeatBarLineThatClosesIt) {
  test::NumberedPageSession();
  test::ExpectStoredEndingBracketsEndWherePlayed(StoredScorePages);
}

// Whatever bar closes a first ending, with or without a repeat inside it
// and before a second ending, its bracket ends where the music leaves it,
// wherever its end mark stands.
TEST(EndingBracket, EndsWhereTheMusicLeavesTheEndingWhateverBarClosesIt) {
  test::NumberedPageSession();
  test::ExpectEveryStoredEndingBracketEndsWherePlayed(StoredScorePages);
}

// A bracket over several rows carries its line over every row between its
// first and its last, and ends on its last where the music leaves it,
// across page breaks.
TEST(EndingBracket, RunsOverEveryRowItSpansToWhereTheMusicLeaves) {
  test::ExpectBracketsOverRowsEndWhereTheMusicLeaves(test::NumberedPageSession());
}

}  // namespace
}  // namespace lor
