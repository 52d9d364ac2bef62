// The three music fonts load in Qt and carry a glyph for every code the
// drawing code uses.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <vector>

#include "platform/qt/MusicFonts.h"
#include "tests/fonts/font_test_support.h"

namespace lor {
namespace {

using test::Geometry;

// Codes of Lorfontw1 that the page, the atlas and the tool cursors draw.
std::vector<int> KnownLorfontw1Codes() {
  std::vector<int> codes = {51, 52, 53, 54, 55, 56, 78, 79, 81, 82, 87, 88, 90, 91, 93,
                            96, 97, 98, 109, 114, 115, 116, 117, 118, 119, 120, 121,
                            139, 140, 141, 142, 154, 164, 165, 166, 167, 168, 187};
  for (int c = 128; c <= 132; ++c) codes.push_back(c);
  for (int c = 134; c <= 138; ++c) codes.push_back(c);
  for (int c = 144; c <= 150; ++c) codes.push_back(c);
  for (int c = 155; c <= 161; ++c) codes.push_back(c);
  for (int c : {57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 75, 76, 77, 80, 83, 84, 85, 86, 89, 110}) {
    codes.push_back(c);
  }
  return codes;
}

TEST(MusicFonts, RegisteredFamiliesResolveToThemselves) {
  test::LoadMusicFonts();
  ASSERT_TRUE(RegisterMusicFonts(test::BuiltFontFolder())) << test::BuiltFontFolder();
  for (const char* face : {"Lorfontw1", "Lorfontw2", "Lorfontw3"}) {
    QFont font(QString::fromUtf8(face), 20);
    EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(face));
  }
}

TEST(MusicFonts, EveryUsedCodeDrawsItsOwnGlyph) {
  for (int code : KnownLorfontw1Codes()) {
    const test::GlyphGeometry g = Geometry(1, code);
    EXPECT_TRUE(g.mapped && g.inked) << "Lorfontw1 code " << code;
  }
  for (int font : {2, 3}) {
    for (int code = 33; code <= 254; ++code) {
      const test::GlyphGeometry g = Geometry(font, code);
      EXPECT_TRUE(g.mapped && g.inked) << "Lorfontw" << font << " code " << code;
    }
  }
}

TEST(MusicFonts, CodesWithoutSymbolAreBlankRatherThanBorrowed) {
  // A code the font leaves unused must not fall through to a letter of
  // another face: it is mapped, with nothing to draw.
  for (int code : {33, 67, 70, 99, 127, 133, 143, 151, 162, 200, 254}) {
    const test::GlyphGeometry g = Geometry(1, code);
    EXPECT_TRUE(g.mapped) << code;
    EXPECT_FALSE(g.inked) << code;
  }
}

TEST(MusicFonts, PrivateAreaAliasesMatchTheCodes) {
  for (int font : {1, 2, 3}) {
    const QRawFont& raw = test::RawMusicFont(font);
    for (int code = 33; code <= 254; ++code) {
      const auto alias = raw.glyphIndexesForString(QString(QChar(0xF000 + code)));
      ASSERT_EQ(alias.size(), 1);
      EXPECT_NE(alias[0], 0u) << "Lorfontw" << font << " code " << code;
      // Qt hides a soft hyphen, so 173 is reachable through its alias only.
      EXPECT_EQ(raw.supportsCharacter(static_cast<uint>(code)), code != 173) << code;
      if (code == 173) continue;
      const auto direct = raw.glyphIndexesForString(QString(QChar(code)));
      EXPECT_EQ(direct, alias) << "Lorfontw" << font << " code " << code;
    }
  }
}

TEST(MusicFonts, EverySymbolShowsWhenDrawnAsText) {
  // Qt's text drawing skips some code points (a soft hyphen, for one); every
  // symbol must still put ink on a picture through the string the surface
  // draws it with.
  test::LoadMusicFonts();
  for (int font : {1, 2, 3}) {
    QFont qfont(QStringLiteral("Lorfontw%1").arg(font));
    qfont.setPixelSize(40);
    for (int code = 33; code <= 254; ++code) {
      if (!Geometry(font, code).inked) continue;
      QImage image(160, 160, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setFont(qfont);
      painter.setPen(Qt::black);
      painter.drawText(QPoint(50, 80), test::MusicString(font, code));
      painter.end();
      bool ink = false;
      for (int y = 0; y < image.height() && !ink; ++y)
        for (int x = 0; x < image.width() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
      EXPECT_TRUE(ink) << "Lorfontw" << font << " code " << code;
    }
  }
}

TEST(MusicFonts, ControlRangeCodesMeasureThroughQFont) {
  // 128..159 are control characters in Unicode; the stems, flags and heads
  // live there and must still measure like any other character.
  test::LoadMusicFonts();
  QFont font(QStringLiteral("Lorfontw1"));
  font.setPixelSize(1000);
  const QFontMetricsF fm(font);
  for (int code : {128, 132, 134, 138, 140, 141, 142, 150, 155, 159}) {
    const double expected = Geometry(1, code).box.width();
    EXPECT_NEAR(fm.horizontalAdvance(test::MusicString(1, code)), expected, 2.0) << code;
  }
}

}  // namespace
}  // namespace lor
