#include "render/staff/BezierArc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"

namespace lor {
namespace {

// 100 pixels a column.
double ColumnX(float column) { return column * 1500.0; }

constexpr ArcShapeValues kAbove{5.95, 0.38, 0.33, 0.38};

TEST(BezierArcTest, ControlPointsFollowTheChordAndTheShape) {
  const auto p = BezierArcPoints(1, 3000, 4, 3000, ColumnX, kAbove);
  ASSERT_TRUE(p);
  // Ends 0.35 column inside; control points 0.38 of the 300-pixel chord
  // from them, turned 0.333 radians up from the chord.
  EXPECT_EQ((*p)[0].x, 135);
  EXPECT_EQ((*p)[3].x, 365);
  EXPECT_EQ((*p)[1].x, 243);
  EXPECT_EQ((*p)[1].y, 163);
  EXPECT_EQ((*p)[2].x, 257);
  EXPECT_EQ((*p)[2].y, 163);

  const auto below = BezierArcPoints(1, 3000, 4, 3000, ColumnX, {-6, 0.4, -0.23, 0.4});
  EXPECT_GT((*below)[1].y, 200);
  EXPECT_GT((*below)[2].y, 200);
}

TEST(BezierArcTest, EndsPullInOnlyPastOneColumnAndOnePixelDrawsNothing) {
  struct Case {
    float from, to;
    int firstX;
  };
  for (const Case& c : {Case{2, 3, 200}, Case{2, 3.01f, 235}}) {
    const auto p = BezierArcPoints(c.from, 3000, c.to, 3000, ColumnX, kAbove);
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)[0].x, c.firstX) << c.to;
  }
  EXPECT_FALSE(BezierArcPoints(2, 3000, 2.001f, 3600, ColumnX, kAbove)) << "both ends on one pixel column";
}

// A chord drawn right to left keeps its angle (atan2): the same shape
// values bend it to the other side, as seen from the page.
TEST(BezierArcTest, ChordFromRightToLeftKeepsItsDirection) {
  const auto p = BezierArcPoints(4, 3000, 1, 3000, ColumnX, kAbove);
  ASSERT_TRUE(p);
  EXPECT_LT((*p)[1].x, (*p)[0].x) << "the first control point lies towards the tail";
  EXPECT_GT((*p)[1].y, 200);
}

TEST(BezierArcTest, StrokesThickenTheMiddleOnPicturesAndOnThePrinter) {
  const BezierPoints points{{{10, 50}, {20, 40}, {30, 40}, {40, 50}}};
  RecordingSurface picture(100, 100);
  picture.SetDrawWidth(3);
  StrokeBezierArc(picture, points);
  const auto screen = picture.CallsOf("PolyBezier");
  ASSERT_EQ(screen.size(), 2u);
  EXPECT_EQ(screen[0].width, 1);
  EXPECT_EQ(screen[1].args, (std::vector<double>{10, 50, 20, 41, 30, 41, 40, 50}));

  // 600 dpi: 2.4 twips a printer pixel; the control points sink 3 twips a pass.
  RecordingSurface printer(5000, 5000, 2.4, true);
  StrokeBezierArc(printer, points);
  const auto paper = printer.CallsOf("PolyBezier");
  ASSERT_EQ(paper.size(), 5u);
  EXPECT_EQ(paper[0].args, (std::vector<double>{62, 312, 125, 250, 188, 250, 250, 312}));
  EXPECT_EQ(paper[4].args[3], 255) << "(600 + 12) / 2.4";
  EXPECT_EQ(paper[4].args[1], 312) << "the ends stay";
}

// A crescent is one filled outline in the target's own pixels: from the
// start over the outer edge to the end and back over the inner one, the
// two edges meeting at the ends and standing the thickness apart in the
// middle (a cubic curve's middle lies three quarters of the way to its
// control points).
TEST(BezierArcTest, CrescentsMeetAtTheirEndsAndAreThickInTheMiddle) {
  const ArcCurve arch = ArchedArcCurve({1500, 3000}, {4500, 3000}, 300, true);
  struct Case {
    double twipsPerPixel;
    bool printer;
  };
  for (const Case& k : {Case{15, false}, Case{2.4, true}}) {
    SCOPED_TRACE(k.twipsPerPixel);
    RecordingSurface target(5000, 5000, k.twipsPerPixel, k.printer);
    target.SetDrawWidth(3);
    FillArcCrescent(target, arch, 60);
    const auto fills = target.CallsOf("FillPolyBezier");
    ASSERT_EQ(fills.size(), 1u);
    const std::vector<double>& p = fills[0].args;
    ASSERT_EQ(p.size(), 14u);
    const auto px = [&](double twips) { return static_cast<double>(RoundHalfEven(twips / k.twipsPerPixel)); };
    EXPECT_EQ(p[0], px(1500));
    EXPECT_EQ(p[1], px(3000));
    EXPECT_EQ(p[6], px(4500));
    EXPECT_EQ(p[12], p[0]);
    EXPECT_EQ(p[13], p[1]) << "closed at the start";
    // The first control points of the two edges, 60 / 0.75 twips apart
    // either side of the middle line's (400 twips over the chord).
    EXPECT_NEAR(std::abs(p[11] - p[3]), 80 / k.twipsPerPixel, 1.5);
    EXPECT_NEAR((p[11] + p[3]) / 2, px(3000 - 400), 1);
    EXPECT_EQ(fills[0].width, 1) << "a hairline outline";
    EXPECT_EQ(target.DrawWidth(), 3) << "the picture's pen comes back";
  }
}

}  // namespace
}  // namespace lor
