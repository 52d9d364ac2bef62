// Pixels drawn on an off-screen picture: figures land where twips / 15 says,
// at 100 % and at 150 % zoom, and the blits, retained drawing and text
// placement behave as the page drawing expects.
#include <QFontDatabase>
#include <cmath>
#include <filesystem>

#include "platform/Rounding.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"
#include "tests/platform/PictureInk.h"
#include "tests/platform/TestFace.h"
#include "tests/platform/WithApplication.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// Half-dark pixels of smoothed edges are decided by the threshold. Pure red (grey 87) and pure
// blue (grey 39) count as ink too, which the tests with coloured shapes rely on.
bool Ink(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Base classes are constructed before members, so the WithApplication part is in place before the
// surface is created and goes away after it.
class ImageFixture : public ::testing::Test, private test::WithApplication {
 protected:
  // The size is in pixels; in twips the picture is 3000 x 2250, the figures used where a test
  // covers the whole page.
  ImageFixture() : surface(200, 150) {
    surface.SetAutoRedraw(true);
    surface.Cls();
  }
  const QImage& Picture() { return surface.DisplayImage(); }
  QtSurface surface;
};

class ZoomedFigures : public ImageFixture, public ::testing::WithParamInterface<double> {
 protected:
  // Pixel of an unzoomed twips value, and a zoomed twips value.
  int Px(double twips) const { return RoundHalfEven(twips * GetParam() / 15.0); }
  // Drawing calls get zoomed twips from Z, expected pixels come from Px. At 150 %, 330 twips are
  // drawn at 495, which is pixel 33.
  double Z(double twips) const { return twips * GetParam(); }
  // For values that have already been through Z; Px would apply the zoom a second time.
  static int Pixel(double zoomedTwips) { return RoundHalfEven(zoomedTwips / 15.0); }
};

// At 100 % the first line runs from pixel 20 to 99 in row 22: pixel 100, where it ends, stays
// blank. The neighbours before the start and below show that it is one pixel thick and does not
// begin early.
TEST_P(ZoomedFigures, HorizontalAndVerticalLinesStopBeforeTheirEnd) {
  surface.Line(Z(300), Z(330), Z(1500), Z(330));
  surface.Line(Z(1800), Z(150), Z(1800), Z(1200));
  const QImage& image = Picture();
  const int y = Px(330);
  for (int x = Px(300); x < Px(1500); ++x) EXPECT_TRUE(Ink(image, x, y)) << x;
  EXPECT_FALSE(Ink(image, Px(1500), y));
  EXPECT_FALSE(Ink(image, Px(300) - 1, y));
  EXPECT_FALSE(Ink(image, Px(300), y + 1));
  const int x = Px(1800);
  for (int yy = Px(150); yy < Px(1200); ++yy) EXPECT_TRUE(Ink(image, x, yy)) << yy;
  EXPECT_FALSE(Ink(image, x, Px(1200)));
}

TEST_P(ZoomedFigures, BoxesCoverBothCorners) {
  surface.Line(Z(150), Z(150), Z(900), Z(600), LineShape::Box);
  surface.Line(Z(1200), Z(150), Z(1650), Z(600), LineShape::FilledBox);
  const QImage& image = Picture();
  // A QRect made from two points contains both, matching a box that, unlike a line, includes its
  // end corner: 150 to 900 twips cover pixels 10 to 60 at 100 %.
  const QRect outline(QPoint(Px(150), Px(150)), QPoint(Px(900), Px(600)));
  // The copy is cut off at Px(1050), left of the filled box at Px(1200), so that only the outline
  // is measured.
  EXPECT_EQ(test::InkBoxOf(image.copy(0, 0, Px(1050), image.height())), outline);
  EXPECT_FALSE(Ink(image, outline.center().x(), outline.center().y()));
  const QRect filled(QPoint(Px(1200), Px(150)), QPoint(Px(1650), Px(600)));
  for (int y = filled.top(); y <= filled.bottom(); ++y) {
    for (int x = filled.left(); x <= filled.right(); ++x) ASSERT_TRUE(Ink(image, x, y)) << x << "," << y;
  }
  EXPECT_FALSE(Ink(image, filled.right() + 1, filled.top()));
  EXPECT_FALSE(Ink(image, filled.left(), filled.bottom() + 1));
}

TEST_P(ZoomedFigures, CircleAndArcsKeepTheirQuadrants) {
  // At 100 % this is a circle of 30 pixels around (80, 70). Angles run counter-clockwise while y
  // grows downwards, so the upper half has the smaller y values.
  const double cx = Z(1200), cy = Z(1050), r = Z(450);
  // Upper half, counter-clockwise from 0 to pi: nothing below the centre.
  surface.Circle(cx, cy, r, std::nullopt, 0.0, 3.14159265);
  const QRect upper = test::InkBoxOf(Picture());
  EXPECT_NEAR(upper.left(), Pixel(cx - r), 1);
  EXPECT_NEAR(upper.right(), Pixel(cx + r), 1);
  EXPECT_NEAR(upper.top(), Pixel(cy - r), 1);
  EXPECT_LE(upper.bottom(), Pixel(cy) + 1);
  surface.Cls();
  // 45 to 135 degrees: only the top cap, narrower than the circle.
  surface.Circle(cx, cy, r, std::nullopt, 0.785375, 2.356125);
  const QRect cap = test::InkBoxOf(Picture());
  EXPECT_NEAR(cap.top(), Pixel(cy - r), 1);
  // The cap ends at 45 degrees on either side, where both cosine and sine are 0.7071. At 100 %
  // that is about 21 pixels from the centre, so it spans columns 59 to 101 and ends near row 49.
  EXPECT_NEAR(cap.left(), Pixel(cx - r * 0.7071), 1);
  EXPECT_NEAR(cap.right(), Pixel(cx + r * 0.7071), 1);
  EXPECT_NEAR(cap.bottom(), Pixel(cy - r * 0.7071), 1);
}

// A slanted line drawn smooth runs straight, as on paper; drawn in whole
// pixels it is a staircase. Lines along an axis keep their pixels either
// way. Shallow slopes, as wedges and beams have, in both pens.
TEST_P(ZoomedFigures, SmoothSlantsRunStraightAndLeaveAxisLinesAlone) {
  struct Slant {
    int dx, dy;  // pixels at 100 %
    int width;
    bool devicePen;
  };
  const Slant slants[] = {{120, 4, 1, false}, {120, 9, 1, false}, {100, -25, 1, false},
                          {120, 6, 2, false}, {120, 7, 1, true},  {60, -5, 2, true}};
  // The start is pixel (10, 70) at 100 %. The longest slant ends at column 130, or 195 at 150 %,
  // still inside the 200 pixel wide picture.
  const double x0 = 150, y0 = 1050;
  for (const Slant& s : slants) {
    SCOPED_TRACE(testing::Message() << s.dx << " x " << s.dy << " pixels, width " << s.width
                                    << (s.devicePen ? ", device pen" : ""));
    const double x1 = x0 + 15.0 * s.dx, y1 = y0 + 15.0 * s.dy;
    // Indexed by the smooth flag: element 0 holds the whole-pixel result, element 1 the smooth
    // one.
    double stray[2] = {};
    for (const bool smooth : {false, true}) {
      surface.Cls();
      surface.SetSmoothSlants(smooth);
      if (s.devicePen) {
        surface.ExtCreatePen(s.width);
        // The device pen works in pixels, so it gets the zoomed position from Px, while Line below
        // gets zoomed twips. Both describe the same slant.
        surface.MoveToEx(Px(x0), Px(y0));
        surface.LineTo(Px(x1), Px(y1));
      } else {
        surface.SetDrawWidth(s.width);
        surface.Line(Z(x0), Z(y0), Z(x1), Z(y1));
      }
      // Four extra rows on each side leave room for the pen's width and for soft edges. The
      // columns measured start 2 pixels after the line's start and stop 3 before its end, which
      // keeps the shape of the ends out of the result.
      const int top = std::min(Px(y0), Px(y1)) - 4, bottom = std::max(Px(y0), Px(y1)) + 4;
      stray[smooth] = test::InkStrayFromStraight(Picture(), Px(x0) + 2, Px(x1) - 3, top, bottom);
    }
    EXPECT_GT(stray[false], 0.3) << "whole pixels make steps";
    EXPECT_LT(stray[true], 0.15) << "a smooth line runs straight";
  }
  QImage axisLines[2];
  for (const bool smooth : {false, true}) {
    surface.Cls();
    surface.SetSmoothSlants(smooth);
    surface.SetDrawWidth(1);
    surface.Line(Z(300), Z(330), Z(1500), Z(330));
    surface.Line(Z(1800), Z(150), Z(1800), Z(1200));
    surface.ExtCreatePen(2);
    surface.MoveToEx(Px(300), Px(1500));
    surface.LineTo(Px(1500), Px(1500));
    // Picture returns a reference to the surface's image, which the second pass draws over, so the
    // first result needs pixels of its own.
    axisLines[smooth] = Picture().copy();
  }
  EXPECT_EQ(axisLines[false], axisLines[true]);
}

INSTANTIATE_TEST_SUITE_P(Zoom, ZoomedFigures, ::testing::Values(1.0, 1.5));

TEST_F(ImageFixture, FlattenedArcUsesTheAspect) {
  // The radius is 60 pixels and the aspect 0.5 halves only the height: 2 * 60 + 1 = 121 columns
  // and 2 * 30 + 1 = 61 rows.
  surface.Circle(1500, 1200, 900, std::nullopt, std::nullopt, std::nullopt, 0.5);
  const QRect box = test::InkBoxOf(Picture());
  EXPECT_NEAR(box.width(), 121, 1);
  EXPECT_NEAR(box.height(), 61, 1);
}

TEST_F(ImageFixture, SolidFillStyleFillsCircles) {
  surface.Circle(1500, 1200, 150);
  // Pixel (100, 80) is the centre, so it stays blank under the default fill style and turns dark
  // only when the same circle is drawn with the solid one.
  EXPECT_FALSE(Ink(Picture(), 100, 80));
  surface.SetFillStyle(kFillSolid);
  surface.SetFillColor(QBColor(0));
  surface.Circle(1500, 1200, 150);
  EXPECT_TRUE(Ink(Picture(), 100, 80));
}

TEST_F(ImageFixture, DottedLinesHaveGapsSolidOnesNone) {
  surface.SetDrawStyle(kDot);
  surface.Line(0, 150, 1500, 150);
  surface.SetDrawStyle(kSolid);
  surface.Line(0, 300, 1500, 300);
  int dotted = 0, solid = 0;
  // The lines end before pixel 100, so a solid one has exactly 100 dark pixels. For the dotted one
  // only a range is fixed, which leaves the length and start of the pattern open.
  for (int x = 0; x < 100; ++x) {
    dotted += Ink(Picture(), x, 10);
    solid += Ink(Picture(), x, 20);
  }
  EXPECT_EQ(solid, 100);
  EXPECT_GT(dotted, 25);
  EXPECT_LT(dotted, 75);
}

TEST_F(ImageFixture, ColoursComeOutAsTheirRgb) {
  // The first box carries its own colour and the second takes the fore colour. Checking a blue and
  // a red one would expose exchanged colour channels.
  surface.Line(150, 150, 600, 600, LineShape::FilledBox, QBColor(9));
  surface.SetForeColor(RGB(255, 0, 0));
  surface.Line(900, 150, 1200, 600, LineShape::FilledBox);
  EXPECT_EQ(Picture().pixel(20, 20), qRgb(0, 0, 255));
  EXPECT_EQ(Picture().pixel(70, 20), qRgb(255, 0, 0));
}

TEST_F(ImageFixture, DevicePenWidthAndFlatEnds) {
  // Device pen calls take pixels, not twips, so the coordinates can be compared with the ink box
  // directly.
  surface.ExtCreatePen(5);
  surface.MoveToEx(20, 50);
  surface.LineTo(120, 50);
  const QRect box = test::InkBoxOf(Picture());
  EXPECT_EQ(box.height(), 5);
  EXPECT_EQ(box.left(), 20);   // flat caps: nothing before the start
  EXPECT_LE(box.right(), 120);
}

TEST_F(ImageFixture, BezierStaysInsideItsControlHull) {
  surface.ExtCreatePen(1);
  // Halfway along, the curve is at y = (100 + 3 * 20 + 3 * 20 + 100) / 8 = 40. The controls at y
  // 20 are never reached.
  surface.PolyBezier({{20, 100}, {60, 20}, {120, 20}, {160, 100}});
  const QRect box = test::InkBoxOf(Picture());
  EXPECT_NEAR(box.left(), 20, 1);
  EXPECT_NEAR(box.right(), 160, 1);
  EXPECT_NEAR(box.top(), 40, 2);   // the curve's top: 3/4 of the way to the controls
  EXPECT_NEAR(box.bottom(), 100, 1);
  surface.Cls();
  // Two points do not make a curve segment, so nothing may be painted, not even a part of it.
  surface.PolyBezier({{20, 100}, {60, 20}});  // not 1 + 3n points
  EXPECT_TRUE(test::InkBoxOf(Picture()).isEmpty());
}

// A closed figure of two curves between the same ends (a crescent) is
// filled between them and outlined, in the device pen's colour.
TEST_F(ImageFixture, FilledBezierFillsBetweenItsEdges) {
  surface.ExtCreatePen(1, QBColor(12));
  // Seven points are two segments: the outer edge from left to right, then the inner one back to
  // the first point. With controls at y 60 the inner edge is at (100 + 180 + 180 + 100) / 8 = 70
  // in the middle, which is x 90.
  surface.FillPolyBezier({{20, 100}, {60, 20}, {120, 20}, {160, 100}, {120, 60}, {60, 60}, {20, 100}});
  const QRect box = test::InkBoxOf(Picture());
  EXPECT_NEAR(box.left(), 20, 1);
  EXPECT_NEAR(box.right(), 160, 1);
  EXPECT_NEAR(box.top(), 40, 2);
  // Down the middle: ink from the outer edge (y 40) to the inner (y 70).
  for (int y = 42; y <= 68; ++y) EXPECT_TRUE(Ink(Picture(), 90, y)) << y;
  EXPECT_FALSE(Ink(Picture(), 90, 75));
  EXPECT_EQ(Picture().pixel(90, 55), qRgb(255, 0, 0));
  surface.Cls();
  surface.FillPolyBezier({{20, 100}, {60, 20}});  // not 1 + 3n points
  EXPECT_TRUE(test::InkBoxOf(Picture()).isEmpty());
}

TEST_F(ImageFixture, TextCellTopLeftSitsAtThePosition) {
  surface.SetFontName(test::kTestFace);
  surface.SetFontSize(24);
  const double cellWidth = surface.TextWidth("H");
  const double cellHeight = surface.TextHeight("H");
  // Widths are reported in twips but have to be whole pixels, so the remainder by 15 is zero.
  EXPECT_EQ(std::fmod(cellWidth, 15.0), 0.0);
  surface.SetCurrentX(600);
  surface.SetCurrentY(450);
  surface.Print("H", PrintEnd::Stay);
  // With PrintEnd::Stay the position moves on by the cell's width, so that a following Print would
  // continue the line.
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 600 + cellWidth);
  const QRect ink = test::InkBoxOf(Picture());
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), 40);
  EXPECT_GE(ink.top(), 30);
  EXPECT_LT(ink.right(), 40 + cellWidth / 15);
  EXPECT_LT(ink.bottom(), 30 + cellHeight / 15);
  // A capital's ink starts well inside the cell: the ascent sits above it.
  EXPECT_GT(ink.top(), 30 + 2);
}

TEST_F(ImageFixture, TextOutPlacesOneCharacterLikePrint) {
  surface.SetFontName(test::kTestFace);
  surface.SetFontSize(24);
  surface.SetCurrentX(600);
  surface.SetCurrentY(450);
  surface.Print("A", PrintEnd::Stay);
  const QImage printed = Picture().copy();
  surface.Cls();
  // Pixel (40, 30) is the same place as 600 and 450 twips above, so the two pictures can be
  // compared whole.
  surface.TextOutA(40, 30, 'A');
  EXPECT_EQ(Picture(), printed);
}

TEST_F(ImageFixture, EveryByteCharacterPrintsAndMeasuresLikeTextOut) {
  // Text layout would drop the soft hyphen (173); fonts keep symbols there.
  surface.SetFontName(test::kTestFace);
  surface.SetFontSize(24);
  for (int code : {0x41, 0xA7, 0xAD}) {
    // Print takes UTF-8, so codes from 0x80 up become two bytes: 0xA7 gives 0xC2, 0xA7. TextOutA
    // below takes the plain code.
    const std::string text = code < 0x80 ? std::string(1, char(code))
                                         : std::string{char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
    surface.Cls();
    surface.SetCurrentX(300);
    surface.SetCurrentY(300);
    surface.Print(text);
    const QImage printed = Picture().copy();
    surface.Cls();
    surface.TextOutA(20, 20, static_cast<std::uint8_t>(code));
    EXPECT_FALSE(test::InkBoxOf(Picture()).isEmpty()) << code;
    EXPECT_EQ(Picture(), printed) << code;
    EXPECT_DOUBLE_EQ(surface.TextWidth(text), surface.GetCharWidthA(code) * 15.0) << code;
    // The same character as its one raw byte.
    EXPECT_DOUBLE_EQ(surface.TextWidth(std::string(1, char(code))), surface.TextWidth(text)) << code;
  }
}

TEST_F(ImageFixture, GlyphWidthsAddUpToTheAdvance) {
  surface.SetFontName(test::kTestFace);
  surface.SetFontSize(30);
  for (std::uint8_t code : {std::uint8_t('W'), std::uint8_t('i'), std::uint8_t('1')}) {
    const AbcWidths abc = surface.GetCharABCWidthsA(code);
    const int advance = surface.GetCharWidthA(code);
    // A and C are the blank space before and after the ink and may be negative; B is the ink's
    // width. Together they have to give the step to the next character.
    EXPECT_EQ(abc.A + abc.B + abc.C, advance) << code;
    EXPECT_GT(abc.B, 0) << code;
    EXPECT_DOUBLE_EQ(surface.TextWidth(std::string(1, char(code))), advance * 15.0) << code;
  }
  EXPECT_GT(surface.GetCharWidthA('W'), surface.GetCharWidthA('i'));
  const int at30 = surface.GetCharWidthA('W');
  surface.SetFontSize(15);
  // Half the font size gives half the width, but each width is rounded to a whole pixel, hence the
  // tolerance of 1.
  EXPECT_NEAR(surface.GetCharWidthA('W'), at30 / 2.0, 1.0);
}

// The ink a character reports is where TextOutA paints it, to the pixel.
TEST_F(ImageFixture, GlyphInkIsWhereTheCharacterPaints) {
  surface.SetFontName(test::kTestFace);
  for (const double size : {12.0, 30.0}) {
    surface.SetFontSize(size);
    for (std::uint8_t code : {std::uint8_t('1'), std::uint8_t('g'), std::uint8_t('-'), std::uint8_t('W')}) {
      surface.Cls();
      surface.TextOutA(40, 30, code);
      const QRect painted = test::InkBoxOf(Picture());
      const lor::InkBox ink = surface.GlyphInk(code);
      EXPECT_NEAR(40 + ink.left, painted.left(), 1.0) << code << " at " << size;
      // The reported right and bottom edges lie just past the ink, while QRect names the last
      // pixel inside; the + 1 evens this out.
      EXPECT_NEAR(40 + ink.right, painted.right() + 1, 1.0) << code << " at " << size;
      EXPECT_NEAR(30 + ink.top, painted.top(), 1.0) << code << " at " << size;
      EXPECT_NEAR(30 + ink.bottom, painted.bottom() + 1, 1.0) << code << " at " << size;
    }
  }
  const lor::InkBox space = surface.GlyphInk(' ');
  EXPECT_EQ(space.right - space.left, 0) << "a blank has no ink";
}

TEST_F(ImageFixture, OpaqueTextFillsItsCellWithTheBackColour) {
  surface.Line(0, 0, 3000, 2250, LineShape::FilledBox, QBColor(0));
  surface.SetFontName(test::kTestFace);
  surface.SetFontSize(12);
  surface.SetFontTransparent(false);
  surface.SetCurrentX(300);
  surface.SetCurrentY(300);
  surface.Print(".", PrintEnd::Stay);
  // The cell starts at pixel 20, and a full stop has its ink near the base line, so this pixel
  // shows the cell's background and not the glyph.
  EXPECT_FALSE(Ink(Picture(), 21, 21));  // top-left of the cell is now white
  surface.SetFontTransparent(true);
  surface.SetCurrentX(1500);
  surface.SetCurrentY(300);
  surface.Print(".", PrintEnd::Stay);
  EXPECT_TRUE(Ink(Picture(), 101, 21));
}

TEST_F(ImageFixture, AndBlitKeepsThePageAndAddsBlackStrokes) {
  QtSurface atlas(40, 40);
  atlas.SetAutoRedraw(true);
  atlas.Cls();
  atlas.Line(150, 150, 300, 300, LineShape::FilledBox, QBColor(0));   // black 10..20
  atlas.Line(375, 150, 450, 300, LineShape::FilledBox, QBColor(12));  // red 25..30
  surface.Line(0, 0, 3000, 2250, LineShape::FilledBox, QBColor(9));   // blue page
  // The band covers rows 0 to 10. Row 5 therefore tests the blit over white and row 15 over blue.
  surface.Line(0, 0, 3000, 150, LineShape::FilledBox, QBColor(15));   // white band y 0..10
  surface.BitBlt(100, 0, 40, 40, atlas, 0, 0, kSrcAnd);
  const QImage& image = Picture();
  EXPECT_EQ(image.pixel(100 + 15, 15), qRgb(0, 0, 0));      // black stroke
  EXPECT_EQ(image.pixel(100 + 2, 15), qRgb(0, 0, 255));     // white atlas: page shows
  EXPECT_EQ(image.pixel(100 + 27, 15), qRgb(0, 0, 0));      // red AND blue
  EXPECT_EQ(image.pixel(100 + 27, 5), qRgb(255, 255, 255)); // white AND white
  EXPECT_EQ(image.pixel(99, 15), qRgb(0, 0, 255));          // outside the box
  // A plain copy replaces the blue page even where the atlas is white, which the AND blit above
  // left showing.
  surface.BitBlt(0, 100, 40, 40, atlas, 0, 0, kSrcCopy);
  EXPECT_EQ(Picture().pixel(2, 102), qRgb(255, 255, 255));
  EXPECT_EQ(Picture().pixel(27, 115), qRgb(255, 0, 0));
}

TEST_F(ImageFixture, BlitsAreClippedToBothPictures) {
  QtSurface black(10, 10);
  black.Line(0, 0, 150, 150, LineShape::FilledBox, QBColor(0));
  surface.BitBlt(-5, 145, 20, 20, black, 0, 0, kSrcCopy);   // off the left and bottom
  surface.BitBlt(195, -3, 20, 20, black, 0, 0, kSrcAnd);    // off the right and top
  surface.BitBlt(50, 50, 20, 20, black, 5, -2, kSrcCopy);   // partly outside the source
  const QImage& image = Picture();
  // Each blit asks for 20 x 20 pixels but the source has only 10 x 10. Here columns -5 to 4 and
  // rows 145 to 154 would be hit, which leaves 5 x 5 inside the page.
  EXPECT_EQ(test::InkBoxOf(image.copy(0, 140, 20, 10)), QRect(0, 5, 5, 5));
  EXPECT_EQ(test::InkBoxOf(image.copy(190, 0, 10, 10)), QRect(5, 0, 5, 7));
  // The source starts at column 5, so 5 columns remain. Its row 0 lands 2 rows lower, at 52,
  // because the blit starts at row -2; minus the copy's origin of 40 that is (10, 12).
  EXPECT_EQ(test::InkBoxOf(image.copy(40, 40, 40, 40)), QRect(10, 12, 5, 10));
}

TEST_F(ImageFixture, XorBlitTwiceRestoresThePicture) {
  QtSurface red(10, 10);
  red.Line(0, 0, 150, 150, LineShape::FilledBox, QBColor(12));
  surface.BitBlt(100, 100, 10, 10, red, 0, 0, kSrcInvert);
  // White XOR red leaves green and blue. The alpha has to be kept out of the operation: 255 XOR
  // 255 would make the pixel transparent.
  EXPECT_EQ(Picture().pixel(105, 105), qRgb(0, 255, 255));
  EXPECT_EQ(qAlpha(Picture().pixel(105, 105)), 255);
  surface.BitBlt(100, 100, 10, 10, red, 0, 0, kSrcInvert);
  EXPECT_EQ(Picture().pixel(105, 105), qRgb(255, 255, 255));
}

TEST_F(ImageFixture, BlitWithinOnePicture) {
  surface.Line(0, 0, 150, 150, LineShape::FilledBox, QBColor(0));
  // Source and target overlap. Pixel 16 has to come from the original white pixel 11; a copy
  // reading its own output would find pixel 11 already black and smear the square.
  surface.BitBlt(5, 5, 20, 20, surface, 0, 0, kSrcCopy);
  EXPECT_TRUE(Ink(Picture(), 14, 14));
  EXPECT_FALSE(Ink(Picture(), 16, 16));
}

TEST_F(ImageFixture, DrawingWithoutAutoRedrawIsTransient) {
  surface.Line(150, 150, 300, 300, LineShape::FilledBox);
  surface.SetAutoRedraw(false);
  surface.Line(600, 150, 750, 300, LineShape::FilledBox);
  EXPECT_TRUE(Ink(surface.DisplayImage(), 45, 15));
  // DisplayImage shows both layers, RetainedImage only what was drawn while AutoRedraw was on.
  EXPECT_FALSE(Ink(surface.RetainedImage(), 45, 15));
  EXPECT_TRUE(Ink(surface.RetainedImage(), 15, 15));
  // Cls without retained drawing drops the transient strokes only.
  surface.Cls();
  EXPECT_FALSE(Ink(surface.DisplayImage(), 45, 15));
  EXPECT_TRUE(Ink(surface.DisplayImage(), 15, 15));
  surface.SetAutoRedraw(true);
  // With AutoRedraw on again, Cls has to clear the retained square as well.
  surface.Cls();
  EXPECT_TRUE(test::InkBoxOf(surface.DisplayImage()).isEmpty());
}

TEST_F(ImageFixture, XorFigureDrawnTwiceLeavesNoTrace) {
  surface.Line(0, 0, 750, 750, LineShape::FilledBox, QBColor(9));
  const QImage before = Picture().copy();
  surface.SetDrawMode(kXorPen);
  surface.SetForeColor(RGB(0, 255, 0));
  // The figures overlap each other and cross both blue and white, so each repeated one must hit
  // exactly the same pixels for the picture to come back.
  surface.Line(150, 150, 1500, 900);
  surface.Line(300, 300, 900, 900, LineShape::FilledBox);
  EXPECT_NE(Picture(), before);
  surface.Line(150, 150, 1500, 900);
  surface.Line(300, 300, 900, 900, LineShape::FilledBox);
  EXPECT_EQ(Picture(), before);
}

TEST_F(ImageFixture, PaintPictureScalesTheWholePicture) {
  QtSurface source(20, 10);
  source.SetAutoRedraw(true);
  source.Cls();
  // Columns 0 to 9 of 20 are black. Enlarged four times and moved to pixel 20, the black ends at
  // column 60 and row 60, between the points tested.
  source.Line(0, 0, 135, 135, LineShape::FilledBox, QBColor(0));  // left half black
  surface.PaintPicture(source, 300, 300, 1200, 600);               // 80 x 40 pixels at (20, 20)
  EXPECT_TRUE(Ink(Picture(), 25, 25));
  EXPECT_TRUE(Ink(Picture(), 55, 55));
  EXPECT_FALSE(Ink(Picture(), 65, 25));
  EXPECT_FALSE(Ink(Picture(), 19, 25));
  EXPECT_FALSE(Ink(Picture(), 25, 61));
}

TEST_F(ImageFixture, ResizeKeepsTheDrawingAndWhitensTheNewArea) {
  surface.Line(0, 0, 150, 150, LineShape::FilledBox);
  // Resize takes twips; the checks below read the size back both in pixels and in twips.
  surface.Resize(400 * 15, 300 * 15);
  EXPECT_EQ(surface.PixelWidth(), 400);
  EXPECT_DOUBLE_EQ(surface.Width(), 6000);
  EXPECT_DOUBLE_EQ(surface.ScaleHeight(), 4500);
  EXPECT_TRUE(Ink(Picture(), 5, 5));
  EXPECT_EQ(Picture().pixel(350, 250), qRgb(255, 255, 255));
}

// Pictures of a megabyte and more (the glyph atlas, a score picture) are
// held differently from small ones; they draw, grow, shrink, clear and
// hand out copies alike.
TEST_F(ImageFixture, LargePicturesBehaveAsSmallOnes) {
  surface.Line(0, 0, 150, 150, LineShape::FilledBox);
  const struct Step {
    int width, height;
  } steps[] = {{1600, 1280}, {1700, 1300}, {300, 200}, {1024, 1024}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.width);
    surface.Resize(step.width * 15.0, step.height * 15.0);
    EXPECT_EQ(Picture().size(), QSize(step.width, step.height));
    EXPECT_TRUE(Ink(Picture(), 5, 5));
    EXPECT_EQ(Picture().pixel(step.width - 1, step.height - 1), qRgb(255, 255, 255));
    // Copies of a QImage share their pixels until one is written to, so the surface must separate
    // its own before the next line is drawn.
    const QImage before = surface.RetainedImage();
    // The new square starts 20 pixels from the right edge and is 11 wide, so it stays clear of the
    // corner checked for white.
    const int x = step.width - 20;
    surface.Line(x * 15.0, 15, (x + 10) * 15.0, 150, LineShape::FilledBox);
    EXPECT_TRUE(Ink(Picture(), x + 5, 5));
    EXPECT_FALSE(Ink(before, x + 5, 5)) << "a copy taken before keeps its pixels";
  }
  surface.Cls();
  EXPECT_FALSE(Ink(Picture(), 5, 5));
  EXPECT_EQ(test::InkBoxOf(Picture()), QRect());
}

TEST_F(ImageFixture, PixelScaleTakesPixelsDirectly) {
  surface.SetScaleMode(kPixels);
  surface.Line(10, 10, 30, 10);
  EXPECT_TRUE(Ink(Picture(), 29, 10));
  EXPECT_FALSE(Ink(Picture(), 30, 10));
  // The scale size follows the chosen unit: 200 pixels here, where twips would give 3000.
  EXPECT_DOUBLE_EQ(surface.ScaleWidth(), 200);
}

TEST_F(ImageFixture, SavedBmpReadsBackAndImageMatches) {
  surface.Line(150, 150, 450, 450, LineShape::FilledBox, QBColor(12));
  const test::TempFolder folder("lor_surface_test");
  // The name is not ASCII, so both saving and loading have to carry it through as Unicode.
  const std::filesystem::path path = folder / "作曲.bmp";
  ASSERT_TRUE(surface.SaveBmp(path));
  QImage loaded(QString::fromStdString(path.string()));
  ASSERT_EQ(loaded.size(), QSize(200, 150));
  EXPECT_EQ(loaded.pixel(20, 20), qRgb(255, 0, 0));
  const PixelImage pixels = surface.Image();
  EXPECT_EQ(pixels.width, 200);
  // The mask drops the top byte, so only the colour is compared, with red in the highest of its
  // three bytes.
  EXPECT_EQ(pixels.At(20, 20) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pixels.At(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  // The folder does not exist, and saving has to report that with false.
  EXPECT_FALSE(surface.SaveBmp(folder / "missing" / "x.bmp"));
}

}  // namespace
}  // namespace lor
