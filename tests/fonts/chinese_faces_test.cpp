// "宋体" and "黑体" (and their Latin names) resolve to the installed CJK
// font, so Chinese texts render as characters rather than missing-glyph boxes.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"

namespace lor {
namespace {

const QString kCjkFamily = QStringLiteral("WenQuanYi Zen Hei");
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

TEST(ChineseFaces, SongAndHeiResolveToTheCjkFont) {
  EnsureApplication();
  MapChineseFaces();
  const QImage reference = Render(kCjkFamily);
  ASSERT_GT(InkPixels(reference), 200) << "the CJK font itself draws nothing";
  for (const char* face : {"宋体", "黑体", "SimSun", "SimHei"}) {
    const QString name = QString::fromUtf8(face);
    const QFont font(name);
    EXPECT_EQ(QFontInfo(font).family(), kCjkFamily) << face;
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'音')) << face;
    EXPECT_EQ(Render(name), reference) << face;
  }
}

// The check of a score's faces takes a face that draws through its
// substitute as present, and only such a face.
TEST(ChineseFaces, MappedFacesCountAsAvailable) {
  EnsureApplication();
  MapChineseFaces();
  for (const char* face : {"宋体", "黑体", "SimSun", "SimHei"}) EXPECT_TRUE(FontFaceAvailable(face)) << face;
  EXPECT_TRUE(FontFaceAvailable(kCjkFamily.toStdString()));
  EXPECT_FALSE(FontFaceAvailable("没有这种字体"));
  QFont::insertSubstitution(QStringLiteral("替代也没有"), QStringLiteral("Nowhere Sans"));
  EXPECT_FALSE(FontFaceAvailable("替代也没有")) << "a substitute that is not installed does not count";
}

TEST(ChineseFaces, MappingTwiceKeepsOneSubstitute) {
  EnsureApplication();
  MapChineseFaces();
  MapChineseFaces();
  const QStringList substitutes = QFont::substitutes(QString::fromUtf8("宋体"));
  ASSERT_EQ(substitutes.size(), 1);
  EXPECT_EQ(substitutes[0].compare(kCjkFamily, Qt::CaseInsensitive), 0);
}

}  // namespace
}  // namespace lor
