// The main window on a screen Qt scales by 2 (QT_SCALE_FACTOR, set before
// the application starts), and checks that the score picture the window
// shows was drawn at the screen's resolution: sharp thin lines, glyph edges
// finer than a pixel of the drawing code. An enlarged picture fails them:
// enlarged without smoothing, every 2 × 2 block of device pixels is one
// colour; with smoothing, lines get grey edges.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "tests/TempFolder.h"

namespace lor::test {

// The offscreen screen is made 2400 × 1600 device pixels, so that the
// window has room for a page at 1200 × 800. The screen's description is
// read when the application starts and removed when the program ends.
inline void ScaleTheScreenBy2() {
  static const TempFolder folder("lor_scaled_screen");
  const std::filesystem::path config = folder / "screen.json";
  std::ofstream(config) << R"({"screens": [{"name": "scaled", "x": 0, "y": 0, "width": 2400, "height": 1600,)"
                        << R"( "logicalDpi": 96, "logicalBaseDpi": 96}]})";
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
  ::setenv("QT_SCALE_FACTOR", "2", 1);
}

// What the widget shows, in device pixels.
inline QImage ShownPicture(QWidget& widget) {
  QCoreApplication::processEvents();
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline int GreyOf(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }
inline bool SoftGrey(int grey) { return grey > 40 && grey < 215; }

// Blocks of 2 × 2 device pixels at even places whose pixels are not all one
// colour.
inline int MixedBlocks(const QImage& image) {
  int mixed = 0;
  for (int y = 0; y + 1 < image.height(); y += 2)
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb p = image.pixel(x, y);
      if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p) ++mixed;
    }
  return mixed;
}

// A dark horizontal stroke at least a given length: its first row, its
// rows, its extent, and the share of grey pixels along it in the rows just
// above and below it, the greyer of the two (near 1 for a smoothed edge;
// glyphs crossing the stroke add a little).
struct Stroke {
  int top = 0;
  int thickness = 0;
  int left = 0;
  int right = 0;
  double edgeGrey = 0;
};

inline std::vector<Stroke> HorizontalStrokes(const QImage& image, int length) {
  // The longest dark run of each row.
  std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(image.height()), {0, 0});
  for (int y = 0; y < image.height(); ++y) {
    int start = 0;
    for (int x = 0; x <= image.width(); ++x) {
      const bool dark = x < image.width() && GreyOf(image, x, y) < 128;
      if (dark) continue;
      auto& best = runs[static_cast<std::size_t>(y)];
      if (x - start > best.second - best.first) best = {start, x};
      start = x + 1;
    }
  }
  std::vector<Stroke> strokes;
  for (int y = 0; y < image.height(); ++y) {
    const auto [left, right] = runs[static_cast<std::size_t>(y)];
    if (right - left < length) continue;
    if (!strokes.empty() && strokes.back().top + strokes.back().thickness == y) {
      ++strokes.back().thickness;
      continue;
    }
    strokes.push_back({y, 1, left, right, 0});
  }
  for (Stroke& s : strokes)
    for (int y : {s.top - 1, s.top + s.thickness}) {
      if (y < 0 || y >= image.height()) continue;
      int grey = 0;
      for (int x = s.left; x < s.right; ++x) grey += SoftGrey(GreyOf(image, x, y)) ? 1 : 0;
      s.edgeGrey = std::max(s.edgeGrey, static_cast<double>(grey) / (s.right - s.left));
    }
  return strokes;
}

}  // namespace lor::test
