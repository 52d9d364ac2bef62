// The picture-box behaviour shared by every back end: where Print leaves the
// current position, how Circle reads its radius and angles, which pen the
// device calls use. Checked on the recording surface, whose metrics are fixed.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/RecordingSurface.h"

namespace lor {
namespace {

// Googletest builds a new fixture for each test, so position, pen, scale mode and call log never
// carry over from one test to the next.
class RecordingFixture : public ::testing::Test {
 protected:
  // 12 points: em 16 px, ASCII advance 8 px, line 20 px (300 twips).
  RecordingFixture() : surface(800, 600) { surface.SetFontSize(12); }
  RecordingSurface surface;
};

TEST_F(RecordingFixture, PrintPutsTheCellTopLeftAtTheCurrentPosition) {
  surface.SetCurrentX(1500);
  surface.SetCurrentY(750);
  surface.Print("ab");
  const SurfaceCall& call = surface.Calls().back();
  // 1500 / 15 = 100 and 750 / 15 = 50. The right and bottom edges are inclusive: 100 + 16 - 1 =
  // 115 and 50 + 20 - 1 = 69.
  EXPECT_EQ(call.box.left, 100);
  EXPECT_EQ(call.box.top, 50);
  EXPECT_EQ(call.box.right, 115);   // two 8-pixel advances
  EXPECT_EQ(call.box.bottom, 69);   // one 20-pixel line
}

TEST_F(RecordingFixture, PrintEndsTheLineOrStaysAfterTheText) {
  struct Case { const char* text; PrintEnd end; double x; double y; };
  // One ASCII advance is 8 × 15 = 120 twips. An empty text with NewLine still moves down a line,
  // "\r\n" counts as one break, and a trailing "\n" adds to the NewLine ending, so the last case
  // moves down three lines.
  const Case cases[] = {
      {"ab", PrintEnd::NewLine, 0, 1000 + 300},
      {"ab", PrintEnd::Stay, 500 + 2 * 120, 1000},
      {"", PrintEnd::NewLine, 0, 1300},
      {"", PrintEnd::Stay, 500, 1000},
      // Lines after a break start at the left edge.
      {"abc\r\nx", PrintEnd::Stay, 120, 1300},
      {"abc\nxy\n", PrintEnd::NewLine, 0, 1000 + 3 * 300},
  };
  for (const Case& c : cases) {
    // Print moves the position, so each case has to set it again.
    surface.SetCurrentX(500);
    surface.SetCurrentY(1000);
    surface.Print(c.text, c.end);
    EXPECT_DOUBLE_EQ(surface.CurrentX(), c.x) << c.text;
    EXPECT_DOUBLE_EQ(surface.CurrentY(), c.y) << c.text;
  }
}

TEST_F(RecordingFixture, TextMeasuresInTwipsAndPixelScale) {
  EXPECT_DOUBLE_EQ(surface.TextWidth("abcd"), 4 * 8 * 15);
  // The widest line sets the width, here the five characters after the break, while the height
  // counts lines.
  EXPECT_DOUBLE_EQ(surface.TextWidth("ab\nabcde"), 5 * 8 * 15);
  EXPECT_DOUBLE_EQ(surface.TextHeight("x"), 300);
  EXPECT_DOUBLE_EQ(surface.TextHeight("x\ny"), 600);
  // Each Chinese character advances a full em of 16 pixels, not 8, so the width can't be counted
  // in UTF-8 bytes.
  EXPECT_DOUBLE_EQ(surface.TextWidth("宋体"), 2 * 16 * 15);
  surface.SetScaleMode(kPixels);
  EXPECT_DOUBLE_EQ(surface.TextWidth("abcd"), 32);
  EXPECT_DOUBLE_EQ(surface.TextHeight("x"), 20);
}

TEST_F(RecordingFixture, PrintNumberUsesTheNumberForm) {
  surface.PrintNumber(3, PrintEnd::Stay);
  surface.PrintNumber(-2, PrintEnd::Stay);
  const auto prints = surface.CallsOf("Print");
  ASSERT_EQ(prints.size(), 2u);
  // A number keeps a leading place for its sign, blank when positive, and a trailing space. Both
  // prints are three characters, hence 6 × 120 twips at the end.
  EXPECT_EQ(prints[0].text, " 3 ");
  EXPECT_EQ(prints[1].text, "-2 ");
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 6 * 120);
}

TEST_F(RecordingFixture, CircleRadiusFollowsTheAspect) {
  struct Case { double aspect; int halfWidth; int halfHeight; };
  // The radius of 300 twips is 20 pixels and always goes to the longer axis: aspect 0.5 gives a
  // half height of 20 × 0.5 = 10, aspect 2 a half width of 20 / 2 = 10. Aspect 0 flattens the
  // ellipse to a line.
  const Case cases[] = {{1.0, 20, 20}, {0.5, 20, 10}, {2.0, 10, 20}, {0.0, 20, 0}};
  for (const Case& c : cases) {
    surface.ClearCalls();
    surface.Circle(1500, 1500, 300, std::nullopt, std::nullopt, std::nullopt, c.aspect);
    const PixelBox box = surface.Calls().back().box;
    // The centre is at pixel 1500 / 15 = 100, so subtracting 100 leaves the half axis.
    EXPECT_EQ(box.right - 100, c.halfWidth) << c.aspect;
    EXPECT_EQ(box.bottom - 100, c.halfHeight) << c.aspect;
    EXPECT_DOUBLE_EQ(surface.CurrentX(), 1500);
  }
}

TEST_F(RecordingFixture, LineMovesTheCurrentPositionAndRecordsItsColour) {
  surface.SetForeColor(QBColor(9));
  surface.Line(0, 0, 300, 150);
  // A colour passed to Line overrides the fore colour for that call; the line above passes none
  // and takes QBColor(9).
  surface.Line(0, 0, 150, 150, LineShape::FilledBox, QBColor(12));
  const auto& calls = surface.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].op, "Line");
  EXPECT_EQ(calls[0].colour, QBColor(9));
  EXPECT_EQ(calls[1].op, "FilledBox");
  EXPECT_EQ(calls[1].colour, QBColor(12));
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 150);
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 150);
}

TEST_F(RecordingFixture, DevicePenLastsUntilAPicturePropertyChanges) {
  surface.SetDrawWidth(1);
  // This width of 6 replaces the draw width of 1 for LineTo and PolyBezier until SetForeColor
  // below brings the 1 back.
  surface.ExtCreatePen(6);
  surface.MoveToEx(0, 0);
  surface.LineTo(10, 0);
  surface.LineTo(10, 10);
  surface.PolyBezier({{0, 0}, {1, 1}, {2, 1}, {3, 0}});
  surface.SetForeColor(QBColor(12));
  surface.LineTo(20, 10);
  const auto lines = surface.CallsOf("LineTo");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].width, 6);
  // A recorded LineTo holds its start and its end; the start (10, 0) is where the previous LineTo
  // stopped.
  EXPECT_EQ(lines[1].args, (std::vector<double>{10, 0, 10, 10}));
  EXPECT_EQ(surface.CallsOf("PolyBezier")[0].width, 6);
  // The toolkit reselects its own pen when the colour changes.
  EXPECT_EQ(lines[2].width, 1);
  EXPECT_EQ(lines[2].colour, QBColor(12));
}

TEST_F(RecordingFixture, PrinterGeometryUsesItsOwnTwipsPerPixel) {
  RecordingSurface printer(4960, 7016, 2.4, true);
  EXPECT_TRUE(printer.IsPrinterDC());
  EXPECT_FALSE(surface.IsPrinterDC());
  EXPECT_DOUBLE_EQ(printer.ScaleWidth(), 4960 * 2.4);
  printer.Line(0, 0, 1440, 0);
  // 1440 / 2.4 = 600 pixels; at the screen's 15 twips it would be 96.
  EXPECT_EQ(printer.Calls().back().box.right, 600);
}

TEST_F(RecordingFixture, ClsClearsTheLogAndHomesThePosition) {
  surface.Line(0, 0, 300, 300);
  surface.Cls();
  // Cls drops the earlier Line and then logs itself, so one entry remains, and that entry adds
  // nothing to the extent.
  ASSERT_EQ(surface.Calls().size(), 1u);
  EXPECT_EQ(surface.Calls()[0].op, "Cls");
  EXPECT_TRUE(surface.Extent().Empty());
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 0);
}

}  // namespace
}  // namespace lor
