// Tool-button icons drawn when first shown: nothing is drawn to lay a
// toolbar out, the first picture asked for draws the icon once for every
// copy, and the pictures are those of the icon drawn at once.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "mainwin/DeferredIcon.h"
#include "platform/qt/QtApplication.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

QIcon RedSquare() {
  QPixmap picture(22, 22);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.fillRect(QRect(4, 4, 14, 14), Qt::red);
  painter.end();
  return QIcon(picture);
}

TEST(DeferredIcon, DrawsOnceOnTheFirstPictureForEveryCopyAndShowsTheSameAsTheIconDrawnAtOnce) {
  EnsureApplication();
  int drawn = 0;
  const QIcon icon = DeferredIcon(
      [&drawn] {
        ++drawn;
        return RedSquare();
      },
      QSize(22, 22));
  const QIcon copy = icon;
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(icon.actualSize(QSize(18, 18)), QSize(18, 18));
  EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(22, 22));
  EXPECT_EQ(drawn, 0) << "laying a toolbar out draws nothing";

  const QIcon direct = RedSquare();
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
    EXPECT_EQ(copy.pixmap(QSize(22, 22), mode).toImage(), direct.pixmap(QSize(22, 22), mode).toImage()) << mode;
    EXPECT_EQ(icon.pixmap(QSize(18, 18), mode).toImage(), direct.pixmap(QSize(18, 18), mode).toImage()) << mode;
  }
  QImage painted(22, 22, QImage::Format_ARGB32_Premultiplied);
  painted.fill(Qt::transparent);
  QPainter painter(&painted);
  icon.paint(&painter, QRect(0, 0, 22, 22));
  painter.end();
  EXPECT_EQ(painted.pixelColor(11, 11), QColor(Qt::red));
  EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace lor
