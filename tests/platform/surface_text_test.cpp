// Texts on an off-screen picture: the surface keeps each text laid out per
// font, and what it draws from that must stay Qt's own text drawing, pixel
// for pixel, also for characters another font supplies and after the font
// changed in between.
#include <QPainter>
#include <ostream>
#include <string>

#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"
#include "tests/platform/WithApplication.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

struct TextCase {
  const char* text;  // UTF-8
  int points;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.text << "\" at " << c.points << " points"; }

class PrintedText : public ::testing::TestWithParam<TextCase>, private test::WithApplication {
 protected:
  PrintedText() : surface(240, 90) {
    surface.SetAutoRedraw(true);
    surface.SetFontName("DejaVu Sans");
    surface.Cls();
  }

  // The text printed with its cell's top left at pixel (10, 20).
  QImage Printed(int points) {
    surface.Cls();
    surface.SetFontSize(points);
    surface.SetCurrentX(150);
    surface.SetCurrentY(300);
    surface.Print(GetParam().text, PrintEnd::Stay);
    return surface.DisplayImage().copy();
  }

  // The same through QPainter's text drawing in the surface's font.
  QImage DrawnByQt(int points) {
    surface.SetFontSize(points);
    QImage image(surface.DisplayImage().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(surface.CurrentFont());
    p.setPen(Qt::black);
    p.drawText(QPoint(10, 20 + QFontMetrics(surface.CurrentFont(), &image).ascent()),
               QString::fromStdString(GetParam().text));
    return image;
  }

  QtSurface surface;
};

TEST_P(PrintedText, DrawsAndMeasuresAsQtDoesEachTimeAndSize) {
  const TextCase& c = GetParam();
  const QImage first = Printed(c.points);
  EXPECT_EQ(first, DrawnByQt(c.points));
  const QImage other = Printed(c.points * 2);
  EXPECT_EQ(other, DrawnByQt(c.points * 2));
  EXPECT_NE(other, first);
  // Printed again from what the surface kept.
  EXPECT_EQ(Printed(c.points), first);
  const QString text = QString::fromStdString(c.text);
  for (int points : {c.points, c.points * 2, c.points}) {
    surface.SetFontSize(points);
    EXPECT_DOUBLE_EQ(surface.TextWidth(c.text),
                     QFontMetrics(surface.CurrentFont(), &surface.DisplayImage()).horizontalAdvance(text) * 15.0)
        << points;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, PrintedText,
                         ::testing::Values(TextCase{"Lyric", 12}, TextCase{"\xE6\x98\xA5\xE5\xA4\xA9", 10},
                                           TextCase{" 3", 9}, TextCase{"A\xE6\x98\xA5 fi", 11}));

}  // namespace
}  // namespace lor
