/*
 * Checks drawn marks by comparing two pictures of one page. The first is saved after the page is
 * drawn, the second after bar cells and arcs are drawn directly onto the same session, so a mark
 * counts as present only where the second has more dark pixels. The first picture must therefore
 * be taken before the direct drawing calls.
 */
#include <QImage>
#include <filesystem>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/marks/BarDrawing.h"
#include "lornum/marks/StaffArcDrawing.h"
#include "marks/ArcPlacement.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "render/VisibleRows.h"
#include "tools/renderpage/RenderSession.h"
#include "tests/render/SavedPicture.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

namespace fs = std::filesystem;

// Counts pixels darker than mid-grey in a square of side 2 * half + 1, cut off at the picture's
// edges: half 2 looks at up to 25 pixels. A square wholly outside the picture gives 0.
std::size_t InkIn(const QImage& image, int cx, int cy, int half) {
  std::size_t ink = 0;
  for (int y = std::max(0, cy - half); y <= std::min(image.height() - 1, cy + half); ++y)
    for (int x = std::max(0, cx - half); x <= std::min(image.width() - 1, cx + half); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++ink;
  return ink;
}

// A failed save is only recorded here, since gtest's ASSERT macros need a void function; the
// caller checks the picture for null.
QImage Snapshot(RenderSession& session, const std::string& name) {
  QImage picture;
  EXPECT_TRUE(test::SaveAndReadBack(session, name, picture));
  return picture;
}

// A piano pair drawn as staves: arcs placed by two clicks, repeat signs,
// a segno and the system brace, rendered to a picture file.
TEST(MarksPageTest, ArcsRepeatsSegnoAndBraceReachThePicture) {
  RenderSession session(MusicFontFolder(fs::path(LOR_BINARY_DIR) / "fonts"));
  ResetScore();
  Settings[si::VoiceCount] = 2;
  Settings[si::LastRow] = 3;
  VoiceNotation[0] = VoiceNotation[1] = 0;
  Settings[si::VoiceRowDefault] = Settings[si::VoiceRowDefault + 1] = 3;
  Settings[si::HideControlMarks] = 1;
  OptionFlags[0] = 1;
  session.SetZoom(100, 4);
  for (int c : {10, 11, 12}) ScoreGrid.At(c, 20, 0).SymbolCode = kCodeStaffNote;
  Settings[si::TupletMode] = 2;
  ASSERT_EQ(PlaceArcStart(10, 20, 0), -1);
  ASSERT_EQ(PlaceArcEnd(12, 20, 0), -2);
  session.DrawPage(0);
  const QImage before = Snapshot(session, "marks_page_before.png");

  ClearRepeatTables();
  JoinedBarGroupState = BarGroupState{};
  ClearPendingBrackets();
  const struct { int column, code; } bars[] = {{2, 252}, {8, 241}, {16, 242}, {20, 247}};
  std::int32_t segnoX = 0, segnoY = 0;
  for (const auto& bar : bars)
    for (int row = 0; row < 2; ++row) {
      std::int32_t x = 0, y = 0;
      DrawBarCell(0, bar.column, 45, x, bar.column, y, row, row, bar.code, 0);
      // Row 1 overwrites row 0, so the position kept is the segno of the lower row.
      if (bar.code == 247) segnoX = x, segnoY = y;
    }
  // Left to right, so that the head in column 10 is met before its tail in column 12.
  for (int c = 10; c <= 12; ++c) DrawCellArcs(c, 20, 0);
  const QImage after = Snapshot(session, "marks_page.png");
  ASSERT_FALSE(after.isNull());
  EXPECT_EQ(ScoreGrid.Get(10, 20, 0).TupletNumber, 3);

  // Positions come in twips, 15 to a pixel. Ink present in both pictures cancels out.
  auto gained = [&](double xTwips, double yTwips, int half) {
    const int x = RoundHalfEven(xTwips / 15), y = RoundHalfEven(yTwips / 15);
    return InkIn(after, x, y, half) > InkIn(before, x, y, half);
  };
  const double x8 = RoundHalfEven(ColumnToX(8, 0)), x16 = RoundHalfEven(ColumnToX(16, 0));
  // The repeat start stands left of its column where the digit after it
  // needs the room: its upper dot is right of the line, wherever that is.
  bool startDot = false;
  // Moves one pixel at a time, from 20 pixels left of the column to 6 right of it.
  for (double x = x8 - 300; x <= x8 + 91 && !startDot; x += 15) startDot = gained(x, SlotToY(21.5, 0), 2);
  EXPECT_TRUE(startDot) << "dot right of the repeat start";
  EXPECT_TRUE(gained(x16 - 59, SlotToY(24.5, 1), 2)) << "dot left of the repeat end";
  EXPECT_TRUE(gained(segnoX, segnoY, 6)) << "segno";
  EXPECT_TRUE(gained(ColumnToX(FirstColumn, 0) - 150, SlotToY(27, 0), 10)) << "brace";
  EXPECT_TRUE(gained(FractionalColumnToX(11.0f, 0), SlotToY(17, 0), 8)) << "tuplet arch and number";
}

}  // namespace
}  // namespace lor
