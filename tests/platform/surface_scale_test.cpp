// A picture at a device pixel ratio above 1, as the score picture is on a
// scaled screen: the drawing code keeps its pixels, lines and boxes cover
// the same places ratio × as large and stay sharp, text is rasterised at the
// image's own resolution rather than enlarged, and blits between pictures
// copy image pixels.
#include <functional>

#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"
#include "tests/platform/PictureInk.h"
#include "tests/platform/TestFace.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

int Grey(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }

// Pixels neither near white nor near black: the soft edges of text, or of
// a picture enlarged with smoothing.
int GreyPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (const int g = Grey(image, x, y); g > 40 && g < 215) ++count;
  return count;
}

// The same drawing on a picture of ratio 1 and one of ratio 2.
struct TwoPictures {
  explicit TwoPictures(const std::function<void(QtSurface&)>& draw) : plain(160, 120), scaled(160, 120) {
    scaled.SetDevicePixelRatio(2);
    for (QtSurface* s : {&plain, &scaled}) {
      s->Cls();
      draw(*s);
    }
  }
  QtSurface plain;
  QtSurface scaled;
};

TEST(ScaledSurface, KeepsItsSizeInTheDrawingCodesPixelsAndHoldsRatioTimesAsMany) {
  EnsureApplication();
  QtSurface surface(161, 99);
  surface.Line(150, 150, 300, 300, LineShape::FilledBox, QBColor(0));
  surface.SetDevicePixelRatio(2);
  EXPECT_EQ(surface.PixelWidth(), 161);
  EXPECT_EQ(surface.PixelHeight(), 99);
  EXPECT_DOUBLE_EQ(surface.ScaleWidth(), 161 * 15.0);
  EXPECT_EQ(surface.DisplayImage().size(), QSize(322, 198));
  EXPECT_EQ(surface.DisplayImage().devicePixelRatio(), 2.0);
  // The new resolution starts blank, for the owner to draw afresh.
  EXPECT_EQ(test::InkBoxOf(surface.DisplayImage()), QRect());

  surface.Resize(200 * 15, 120 * 15);
  EXPECT_EQ(surface.PixelWidth(), 200);
  EXPECT_EQ(surface.DisplayImage().size(), QSize(400, 240));
  surface.SetDevicePixelRatio(1.5);
  EXPECT_EQ(surface.PixelWidth(), 200);
  EXPECT_EQ(surface.PixelHeight(), 120);
  EXPECT_EQ(surface.DisplayImage().size(), QSize(300, 180));
}

// Lines of one pixel and of the device pens' odd and even widths, broken
// lines, outlined and filled boxes, and drawing left over the retained
// picture: at ratio 2 every pixel of the plain picture becomes a sharp
// 2 × 2 block in its own place, so stems meet heads and staff lines stay
// one pixel of the drawing code thick.
TEST(ScaledSurface, LinesAndBoxesCoverTheSamePlacesAsSharpBlocks) {
  EnsureApplication();
  const TwoPictures pictures([](QtSurface& s) {
    s.Line(150, 300, 2100, 300);  // a staff line
    s.Line(450, 150, 450, 1500);  // a stem
    s.Line(600, 600, 900, 900, LineShape::FilledBox);
    s.Line(1050, 600, 1500, 1050, LineShape::Box);
    s.SetDrawStyle(kDot);
    s.Line(150, 1650, 2250, 1650);
    s.SetDrawStyle(kSolid);
    for (int width : {1, 2, 3}) {
      s.ExtCreatePen(width);
      s.MoveToEx(10, 70 + 10 * width);
      s.LineTo(90, 70 + 10 * width);
      s.MoveToEx(100 + 10 * width, 10);
      s.LineTo(100 + 10 * width, 60);
    }
    s.SetAutoRedraw(false);
    s.Line(2250, 150, 2250, 1500);
  });
  const QImage& plain = pictures.plain.DisplayImage();
  const QImage& scaled = pictures.scaled.DisplayImage();
  ASSERT_EQ(scaled.size(), plain.size() * 2);
  int differing = 0;
  for (int y = 0; y < scaled.height(); ++y)
    for (int x = 0; x < scaled.width(); ++x)
      if (scaled.pixel(x, y) != plain.pixel(x / 2, y / 2) && ++differing <= 5)
        ADD_FAILURE() << "device pixel (" << x << ", " << y << ") differs from its plain pixel";
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(GreyPixels(scaled), 0);
}

// Text at ratio 2 is set at the image's resolution: the ink is twice as
// large, and its soft edge stays one device pixel wide, where an enlarged
// plain picture has four grey pixels for each grey pixel of the original.
TEST(ScaledSurface, TextIsSetAtTheImagesResolution) {
  EnsureApplication();
  const TwoPictures pictures([](QtSurface& s) {
    s.SetFontName(test::kTestFace);
    s.SetFontSize(20);
    s.SetCurrentX(150);
    s.SetCurrentY(150);
    s.Print("Sage 358");
    s.TextOutA(20, 60, 'Q');
  });
  const QImage& plain = pictures.plain.DisplayImage();
  const QImage& scaled = pictures.scaled.DisplayImage();
  const QRect plainInk = test::InkBoxOf(plain);
  const QRect scaledInk = test::InkBoxOf(scaled);
  ASSERT_FALSE(plainInk.isEmpty());
  EXPECT_NEAR(scaledInk.left(), 2 * plainInk.left(), 2);
  EXPECT_NEAR(scaledInk.top(), 2 * plainInk.top(), 2);
  EXPECT_NEAR(scaledInk.width(), 2 * plainInk.width(), 3);
  EXPECT_NEAR(scaledInk.height(), 2 * plainInk.height(), 3);
  const int enlargedGrey = GreyPixels(plain.scaled(plain.size() * 2));
  EXPECT_LT(GreyPixels(scaled), enlargedGrey * 3 / 4);
}

// Glyphs copied from an atlas of the same ratio keep every image pixel; a
// picture of another ratio lands on the same place in the drawing code's
// pixels.
TEST(ScaledSurface, BlitsCopyImagePixels) {
  EnsureApplication();
  QtSurface atlas(100, 100);
  atlas.SetDevicePixelRatio(2);
  atlas.Cls();
  atlas.SetFontName(test::kTestFace);
  atlas.SetFontSize(24);
  atlas.TextOutA(10, 10, '&');
  QtSurface page(200, 150);
  page.SetDevicePixelRatio(2);
  page.Cls();
  page.Line(0, 600, 3000, 600);
  page.BitBlt(50, 25, 40, 40, atlas, 10, 10, kSrcAnd);
  const QImage& glyph = atlas.DisplayImage();
  const QImage& shown = page.DisplayImage();
  int inked = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      const QRgb expected = (2 * 25 + y == 80 || 2 * 25 + y == 81) ? qRgb(0, 0, 0) : glyph.pixel(20 + x, 20 + y);
      ASSERT_EQ(shown.pixel(100 + x, 50 + y), expected) << x << ", " << y;
      if (Grey(glyph, 20 + x, 20 + y) < 128) ++inked;
    }
  EXPECT_GT(inked, 100);

  QtSurface plainPiece(20, 20);
  plainPiece.Line(0, 0, 15 * 4, 15 * 4, LineShape::FilledBox, QBColor(0));
  page.BitBlt(150, 100, 20, 20, plainPiece, 0, 0, kSrcCopy);
  EXPECT_EQ(test::InkBoxOf(page.DisplayImage().copy(290, 190, 50, 50)), QRect(10, 10, 10, 10));
}

}  // namespace
}  // namespace lor
