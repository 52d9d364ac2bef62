// Lorstaff's bracket of a first ending ends where the player ends the
// ending: at the repeat's bar line that closes it, wherever a stored score
// keeps its end mark, on the screen, in the print preview and enlarged to
// 200 % through the print path.
#include <string>
#include <vector>

#include "core/Settings.h"
#include "platform/qt/QtSurface.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/StoredEndingBrackets.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// The first page of a stored score: at 100 % on the screen and in the
// preview, at 200 % enlarged.
std::vector<test::PageDrawing> StoredScorePages(const std::string& name, int zoom) {
  RenderSession& session = test::StaffPageSession();
  std::string error;
  EXPECT_TRUE(session.Load(std::string(LOR_SOURCE_DIR) + "/tests/lorstaff/playback/fixtures/" + name + ".mus", error))
      << error;
  Settings[si::HideControlMarks] = 1;
  if (zoom != 100) return {{"enlarged", test::DrawnStaffPageAt(zoom, name + "_enlarged.png"), 1500.0 / zoom}};
  std::vector<test::PageDrawing> drawn{{"screen", test::DrawnStaffPage()}};
  QtSurface preview(1, 1);
  session.DrawPagePrinted(0, preview);
  drawn.push_back({"preview", preview.RetainedImage().copy()});
  return drawn;
}

TEST(EndingBracketPage, EndsAtTheRepeatBarLineThatClosesIt) {
  test::StaffPageSession();
  test::ExpectStoredEndingBracketsEndWherePlayed(StoredScorePages);
}

}  // namespace
}  // namespace lor
