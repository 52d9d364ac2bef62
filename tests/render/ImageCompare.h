// How far two rendered pictures of a page differ, for the tests that hold a
// page against a reference picture, its print or its preview.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace lor::test {

inline QImage Grey(const QImage& image) { return image.convertToFormat(QImage::Format_Grayscale8); }

// Share of pixels whose grey level differs by more than a quarter; 1 for
// pictures of different sizes.
inline double DifferingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  const QImage ga = Grey(a);
  const QImage gb = Grey(b);
  std::size_t differing = 0;
  for (int y = 0; y < ga.height(); ++y) {
    const uchar* la = ga.constScanLine(y);
    const uchar* lb = gb.constScanLine(y);
    for (int x = 0; x < ga.width(); ++x)
      if (std::abs(int(la[x]) - int(lb[x])) > 64) ++differing;
  }
  return static_cast<double>(differing) / (static_cast<double>(ga.width()) * ga.height());
}

// Top-left corner of the ink of a grey picture.
inline QPoint InkOrigin(const QImage& grey) {
  QPoint origin(grey.width(), grey.height());
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x)
      if (grey.constScanLine(y)[x] < 160) origin = QPoint(std::min(origin.x(), x), std::min(origin.y(), y));
  return origin;
}

// Share of 4 x 4 blocks whose mean grey differs by more than a quarter,
// after moving b so that its ink starts where a's does: a printed page
// against its preview, whose margins differ.
inline double DifferingBlocks(const QImage& a, const QImage& b) {
  const QImage ga = Grey(a), gb = Grey(b);
  const QPoint shift = InkOrigin(gb) - InkOrigin(ga);
  std::size_t blocks = 0, differing = 0;
  for (int y = 0; y + 4 <= ga.height(); y += 4)
    for (int x = 0; x + 4 <= ga.width(); x += 4) {
      const QRect source(x + shift.x(), y + shift.y(), 4, 4);
      if (!gb.rect().contains(source)) continue;
      int sumA = 0, sumB = 0;
      for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
          sumA += ga.constScanLine(y + dy)[x + dx];
          sumB += gb.constScanLine(y + dy + shift.y())[x + dx + shift.x()];
        }
      ++blocks;
      if (std::abs(sumA - sumB) / 16 > 64) ++differing;
    }
  return blocks == 0 ? 1.0 : static_cast<double>(differing) / static_cast<double>(blocks);
}

}  // namespace lor::test
