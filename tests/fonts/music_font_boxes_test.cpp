// Where each glyph's ink sits in its text box. The drawing code centres the
// box (advance x line height) on the point where a symbol belongs, so these
// offsets decide where symbols land on the page. Units: em (1000 pixels).
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>

#include "tests/fonts/font_test_support.h"

namespace lor {
namespace {

using test::Geometry;
using test::GlyphGeometry;

constexpr double kEm = 1000.0;
constexpr double kTolerance = 0.01 * kEm;
// One staff space: two slots of 60 twips at the 20 pt (400 twips) music size.
constexpr double kSpace = 0.3 * kEm;

TEST(MusicFontBoxes, BaselineRunsThroughTheBoxCentre) {
  struct Case {
    int font;
    double halfLine;
  };
  for (const Case& c : {Case{1, 1.45 * kEm}, Case{2, 0.5 * kEm}, Case{3, 0.5 * kEm}}) {
    const QRawFont& raw = test::RawMusicFont(c.font);
    EXPECT_NEAR(raw.ascent(), c.halfLine, 1.0) << c.font;
    EXPECT_NEAR(raw.descent(), c.halfLine, 1.0) << c.font;
    EXPECT_NEAR(raw.leading(), 0.0, 1.0) << c.font;
  }
}

TEST(MusicFontBoxes, InkOffsetFromBoxCentre) {
  // Ink centre minus box centre (y grows downward).
  struct Case {
    int code;
    double dx, dy;
  };
  const Case cases[] = {
      {93, 0, 0},          // octave dot: exactly on the slot point
      {81, 0, 0},          // duration line
      {96, 0, 0},          // augmentation dot
      {51, 0, 0},          // sharp
      {52, 0, 0},          // natural
      {141, 0, 0},         // black head on its slot
      {142, 0, 0},         // whole head
      {90, 0, 0},          // staccato
      {88, 0, 0},          // accent
      {121, 0, 0},         // repeat dot
      {91, 0, 0},          // tempo-mark note
      {166, 0.0, -kSpace},  // C clef drawn on slot 25, its middle one space higher
      {167, 0.0, -kSpace},  // percussion clef likewise around the middle line
  };
  for (const Case& c : cases) {
    const GlyphGeometry g = Geometry(1, c.code);
    ASSERT_TRUE(g.inked) << c.code;
    if (c.code < 164) {
      EXPECT_NEAR(g.ink.center().x() - g.box.center().x(), c.dx, kTolerance) << c.code;
    }
    EXPECT_NEAR(g.ink.center().y() - g.box.center().y(), c.dy, kTolerance) << c.code;
  }
}

TEST(MusicFontBoxes, FlatHasItsBowlOnTheCentreLine) {
  const GlyphGeometry g = Geometry(1, 53);
  EXPECT_NEAR(g.ink.center().x(), g.box.center().x(), kTolerance);
  // The stem rises well above; the bowl closes 0.18 em below the line.
  EXPECT_NEAR(g.ink.bottom() - g.box.center().y(), 0.18 * kEm, 0.02 * kEm);
  EXPECT_LT(g.ink.top() - g.box.center().y(), -0.4 * kEm);
}

TEST(MusicFontBoxes, HeadsFillTheirAdvanceSoStemsMeetTheirEdges) {
  for (int code : {140, 141, 142}) {
    const GlyphGeometry g = Geometry(1, code);
    EXPECT_NEAR(g.ink.left(), 0.0, kTolerance) << code;
    EXPECT_NEAR(g.ink.right(), g.box.width(), kTolerance) << code;
  }
}

TEST(MusicFontBoxes, StemGlyphsHangFromTheHeadPoint) {
  // Centred on (stem x, head y): an up stem rises from the box centre with
  // its right edge on the centre line, a down stem falls with its left edge
  // on it. Probed halfway along the stem, just either side of the centre
  // (the flags of shorter values reach the other side).
  struct Case {
    int code;
    bool up;
    double length;
  };
  const Case cases[] = {{134, true, 0.9}, {135, true, 1.05}, {138, true, 1.42},
                        {128, false, 0.9}, {129, false, 1.05}, {132, false, 1.42}};
  const double side = 0.02 * kEm;
  for (const Case& c : cases) {
    const GlyphGeometry g = Geometry(1, c.code);
    const double cx = g.box.center().x(), cy = g.box.center().y();
    const double midY = c.up ? cy - c.length * kEm / 2 : cy + c.length * kEm / 2;
    const double stemX = c.up ? cx - side : cx + side;
    const double otherX = c.up ? cx + side : cx - side;
    EXPECT_TRUE(test::InkAt(1, c.code, {stemX, midY})) << c.code;
    if (c.code == 134 || c.code == 128) {
      EXPECT_FALSE(test::InkAt(1, c.code, {otherX, midY})) << c.code;  // no flag there
    }
    if (c.up) {
      EXPECT_NEAR(g.ink.top(), cy - c.length * kEm, kTolerance) << c.code;
      EXPECT_NEAR(g.ink.bottom(), cy, kTolerance) << c.code;
    } else {
      EXPECT_NEAR(g.ink.bottom(), cy + c.length * kEm, kTolerance) << c.code;
      EXPECT_NEAR(g.ink.top(), cy, kTolerance) << c.code;
    }
  }
}

TEST(MusicFontBoxes, AtlasGlyphsStayInsideTheirBox) {
  // The screen copies exactly the box out of the atlas; ink outside it would
  // be cut off. The bracket hooks 117 and 118 are only printed as text and
  // reach past their advance on purpose.
  for (int code = 33; code <= 254; ++code) {
    if (code == 117 || code == 118) continue;
    const GlyphGeometry g = Geometry(1, code);
    if (!g.inked) continue;
    EXPECT_GE(g.ink.top(), -1.0) << code;
    EXPECT_LE(g.ink.bottom(), g.box.height() + 1.0) << code;
    EXPECT_GE(g.ink.left(), -0.06 * kEm) << code;
    EXPECT_LE(g.ink.right(), g.box.width() + 0.06 * kEm) << code;
  }
}

TEST(MusicFontBoxes, RowStartAndSystemFigures) {
  // Clefs start at the box's left edge (drawn 75 twips right of the row).
  for (int code : {164, 165, 166, 167, 168}) {
    EXPECT_NEAR(Geometry(1, code).ink.left(), 0.0, kTolerance) << code;
  }
  // Brace halves: two em high each, centred on their quarter points, ending
  // at the right edge of the box.
  for (int code : {115, 116}) {
    const GlyphGeometry g = Geometry(1, code);
    EXPECT_NEAR(g.ink.height(), 2.0 * kEm, 0.02 * kEm) << code;
    EXPECT_NEAR(g.ink.center().y(), g.box.center().y(), kTolerance) << code;
    EXPECT_NEAR(g.ink.right(), g.box.width(), kTolerance) << code;
  }
  // The whole rest hangs from the line one space above its slot.
  const GlyphGeometry rest = Geometry(1, 155);
  EXPECT_NEAR(rest.ink.top(), rest.box.center().y() - kSpace, kTolerance);
}

TEST(MusicFontBoxes, PaletteSymbolsFitATwentyPixelIcon) {
  // Icons are drawn at 15 pt (20 pixels an em) centred in a 20-pixel square.
  for (int font : {2, 3}) {
    for (int code = 33; code <= 254; ++code) {
      const GlyphGeometry g = Geometry(font, code);
      ASSERT_TRUE(g.inked) << font << "/" << code;
      EXPECT_LE(std::max(g.ink.width(), g.ink.height()), 0.77 * kEm) << font << "/" << code;
      EXPECT_NEAR(g.ink.center().x(), g.box.center().x(), kTolerance) << font << "/" << code;
      EXPECT_NEAR(g.ink.center().y(), g.box.center().y(), kTolerance) << font << "/" << code;
    }
  }
}

// Centre of the dark pixels of an image, or (-1, -1) when it is blank.
QPointF InkCentroid(const QImage& image) {
  double sx = 0, sy = 0, n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double dark = 255 - qGray(image.pixel(x, y));
      sx += dark * x;
      sy += dark * y;
      n += dark;
    }
  }
  return n > 0 ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

TEST(MusicFontBoxes, CentredTextBoxPutsSymmetricSymbolsOnThePoint) {
  // Drawn the way the pages draw a glyph: the text cell's top-left at the
  // point minus half the advance and half the line height, at 20 pt on a
  // 96-dpi picture. The pixel centre of the ink must be the point.
  test::LoadMusicFonts();
  QFont font(QStringLiteral("Lorfontw1"));
  font.setPixelSize(27);  // 20 pt at 96 dpi
  const QFontMetrics fm(font);
  for (int code : {93, 96, 81, 51, 141, 90}) {
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QPointF point(60.0, 60.0);
    const QString ch = test::MusicString(1, code);
    const QPointF topLeft = point - QPointF(fm.horizontalAdvance(ch) / 2.0, fm.height() / 2.0);
    painter.drawText(topLeft + QPointF(0, fm.ascent()), ch);
    painter.end();
    const QPointF centre = InkCentroid(image);
    EXPECT_NEAR(centre.x(), point.x() - 0.5, 1.0) << code;
    EXPECT_NEAR(centre.y(), point.y() - 0.5, 1.0) << code;
  }
}

}  // namespace
}  // namespace lor
