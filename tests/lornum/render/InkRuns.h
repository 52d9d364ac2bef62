// Ink in a picture of a page, for the tests that measure what a musician
// sees: runs of inked pixel columns, and which columns of a band hold ink.
#pragma once

#include <QImage>
#include <algorithm>
#include <vector>

namespace lor::test {

struct InkRun {
  int left, right, top, bottom;  // inclusive pixels
};

// The glyphs of one line of text: runs of inked columns, each with the rows
// its ink spans.
inline std::vector<InkRun> InkRuns(const QImage& image) {
  std::vector<InkRun> runs;
  bool inRun = false;
  for (int x = 0; x < image.width(); ++x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 180) {
        if (top < 0) top = y;
        bottom = y;
      }
    if (top < 0) {
      inRun = false;
      continue;
    }
    if (!inRun) runs.push_back({x, x, top, bottom});
    InkRun& run = runs.back();
    run.right = x;
    run.top = std::min(run.top, top);
    run.bottom = std::max(run.bottom, bottom);
    inRun = true;
  }
  return runs;
}

// Columns of ink in one band of rows of the picture.
inline std::vector<InkRun> InkRunsIn(const QImage& picture, int left, int right, int top, int bottom) {
  return InkRuns(picture.copy(left, top, right - left + 1, bottom - top + 1));
}

// Which pixel columns of a band of rows hold dark ink (the coloured guide
// lines are not ink), left to right.
inline std::vector<bool> InkedColumns(const QImage& picture, int left, int right, int top, int bottom) {
  std::vector<bool> inked;
  for (int x = left; x <= right; ++x) {
    bool ink = false;
    for (int y = top; y <= bottom && !ink; ++y) {
      const QRgb p = picture.pixel(x, y);
      ink = std::max({qRed(p), qGreen(p), qBlue(p)}) < 180;
    }
    inked.push_back(ink);
  }
  return inked;
}

}  // namespace lor::test
