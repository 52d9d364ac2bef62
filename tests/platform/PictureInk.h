// The ink of a drawn picture, for the tests that check where the surface
// drew: a pixel whose grey is below 128 is ink.
#pragma once

#include <QImage>
#include <QRect>

namespace lor::test {

// Bounding box of the ink, or an empty rect.
inline QRect InkBoxOf(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace lor::test
