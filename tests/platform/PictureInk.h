// The ink of a drawn picture, for the tests that check where the surface
// drew: a pixel whose grey is below 128 is ink.
#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lor::test {

// Bounding box of the ink, or an empty rect.
inline QRect InkBoxOf(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

// How far the ink of one line running across the columns left..right
// strays from a straight line, in pixels: in each column the centre of the
// ink between the rows top..bottom, every pixel weighed by its darkness,
// and the largest distance of those centres from the straight line that
// fits them best. A staircase of whole pixels strays up to half a pixel.
inline double InkStrayFromStraight(const QImage& image, int left, int right, int top, int bottom) {
  std::vector<double> xs, ys;
  for (int x = left; x <= right; ++x) {
    double weight = 0, sum = 0;
    for (int y = top; y <= bottom; ++y) {
      const double dark = (255 - qGray(image.pixel(x, y))) / 255.0;
      weight += dark;
      sum += dark * y;
    }
    if (weight <= 0) continue;
    xs.push_back(x);
    ys.push_back(sum / weight);
  }
  const double n = static_cast<double>(xs.size());
  if (n < 2) return 0;
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) mx += xs[i] / n, my += ys[i] / n;
  double sxy = 0, sxx = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) sxy += (xs[i] - mx) * (ys[i] - my), sxx += (xs[i] - mx) * (xs[i] - mx);
  const double slope = sxx > 0 ? sxy / sxx : 0;
  double stray = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) stray = std::max(stray, std::fabs(ys[i] - (my + slope * (xs[i] - mx))));
  return stray;
}

}  // namespace lor::test
