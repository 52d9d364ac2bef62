// Lornum's bracket of a first ending ends where the player ends the ending:
// at the repeat's bar line that closes it, wherever a stored score keeps
// its end mark, on the screen at 100 % and 200 % and in the print preview.
#include <string>
#include <vector>

#include "core/Settings.h"
#include "platform/qt/QtSurface.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/StoredEndingBrackets.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// The first page of a stored score on the screen and in the preview, at
// the zoom.
std::vector<test::PageDrawing> StoredScorePages(const std::string& name, int zoom) {
  RenderSession& session = test::NumberedPageSession();
  std::string error;
  EXPECT_TRUE(session.Load(std::string(LOR_SOURCE_DIR) + "/tests/lornum/playback/fixtures/" + name + ".mjp", error))
      << error;
  Settings[si::HideControlMarks] = 1;
  session.SetZoom(zoom, 4);
  session.DrawPage(0);
  std::vector<test::PageDrawing> drawn{{"screen", session.Picture().RetainedImage().copy()}};
  QtSurface preview(1, 1);
  session.DrawPagePrinted(0, preview);
  drawn.push_back({"preview", preview.RetainedImage().copy()});
  return drawn;
}

TEST(EndingBracket, EndsAtTheRepeatBarLineThatClosesIt) {
  test::NumberedPageSession();
  test::ExpectStoredEndingBracketsEndWherePlayed(StoredScorePages);
}

}  // namespace
}  // namespace lor
