// "宋体" and "黑体" (and their Latin names) resolve to installed CJK fonts of
// their own style, so Chinese texts render as characters rather than
// missing-glyph boxes, and the Song face looks like one.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <utility>

#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"

namespace lor {
namespace {

const QString kSongFamily = QStringLiteral("AR PL UMing CN");
const QString kHeiFamily = QStringLiteral("WenQuanYi Zen Hei");
const QString kSample = QStringLiteral("简谱音乐");

QImage Render(const QString& family) {
  QFont font(family);
  font.setPixelSize(32);
  QImage image(200, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(4, 38), kSample);
  return image;
}

int InkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++n;
  return n;
}

TEST(ChineseFaces, SongAndHeiResolveToFacesOfTheirOwnStyle) {
  EnsureApplication();
  MapChineseFaces();
  struct Case {
    const char* face;
    const QString& family;
  };
  for (const Case& c : {Case{"宋体", kSongFamily}, Case{"SimSun", kSongFamily}, Case{"黑体", kHeiFamily},
                        Case{"SimHei", kHeiFamily}}) {
    const QImage reference = Render(c.family);
    ASSERT_GT(InkPixels(reference), 200) << "the CJK font itself draws nothing: " << c.family.toStdString();
    const QString name = QString::fromUtf8(c.face);
    const QFont font(name);
    EXPECT_EQ(QFontInfo(font).family(), c.family) << c.face;
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'音')) << c.face;
    EXPECT_EQ(Render(name), reference) << c.face;
  }
  EXPECT_NE(Render(QString::fromUtf8("宋体")), Render(QString::fromUtf8("黑体")));
}

// The check of a score's faces takes a face that draws through its
// substitute as present, and only such a face.
TEST(ChineseFaces, MappedFacesCountAsAvailable) {
  EnsureApplication();
  MapChineseFaces();
  for (const char* face : {"宋体", "黑体", "SimSun", "SimHei"}) EXPECT_TRUE(FontFaceAvailable(face)) << face;
  for (const QString& family : {kSongFamily, kHeiFamily}) EXPECT_TRUE(FontFaceAvailable(family.toStdString())) << family.toStdString();
  EXPECT_FALSE(FontFaceAvailable("没有这种字体"));
  QFont::insertSubstitution(QStringLiteral("替代也没有"), QStringLiteral("Nowhere Sans"));
  EXPECT_FALSE(FontFaceAvailable("替代也没有")) << "a substitute that is not installed does not count";
}

TEST(ChineseFaces, MappingTwiceKeepsOneSubstitute) {
  EnsureApplication();
  MapChineseFaces();
  MapChineseFaces();
  for (const auto& [face, family] : {std::pair{"宋体", kSongFamily}, std::pair{"黑体", kHeiFamily}}) {
    const QStringList substitutes = QFont::substitutes(QString::fromUtf8(face));
    ASSERT_EQ(substitutes.size(), 1) << face;
    EXPECT_EQ(substitutes[0].compare(family, Qt::CaseInsensitive), 0) << face;
  }
}

}  // namespace
}  // namespace lor
