// The ink of fermatas and wedges on a page picture, read from the pixels
// alone, for the tests that hold them clear of every other mark in both
// programs: the picture's pieces of connected ink, a fermata as an arc
// with its dot standing alone, a wedge as two lines meeting in a point,
// and the foreign ink within a margin round them.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace lor::test {

using IsDarkPixelFn = bool (*)(const QImage& image, int x, int y);

// Ink of a page picture: dark in every colour, so that the coloured guide
// lines of the screen are none.
inline bool DarkInk(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return std::max({qRed(p), qGreen(p), qBlue(p)}) < 160;
}

struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
  PixelBox Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  void Add(int x, int y) {
    if (right < left) {
      *this = {x, y, x, y};
      return;
    }
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
  void Add(const PixelBox& b) {
    Add(b.left, b.top);
    Add(b.right, b.bottom);
  }
};

// The pieces of ink of a picture: dark pixels joined by a side or a
// corner make one piece.
class InkPieces {
 public:
  InkPieces(const QImage& image, IsDarkPixelFn dark) : width_(image.width()), height_(image.height()) {
    label_.assign(static_cast<std::size_t>(width_) * height_, -1);
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        if (label_[Index(x, y)] >= 0 || !dark(image, x, y)) continue;
        const int id = static_cast<int>(boxes_.size());
        boxes_.emplace_back();
        label_[Index(x, y)] = id;
        stack.emplace_back(x, y);
        while (!stack.empty()) {
          const auto [px, py] = stack.back();
          stack.pop_back();
          boxes_[static_cast<std::size_t>(id)].Add(px, py);
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = px + dx, ny = py + dy;
              if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
              if (label_[Index(nx, ny)] >= 0 || !dark(image, nx, ny)) continue;
              label_[Index(nx, ny)] = id;
              stack.emplace_back(nx, ny);
            }
        }
      }
  }

  // The piece a pixel belongs to; -1 for a blank pixel or one outside.
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return label_[Index(x, y)];
  }
  const PixelBox& Box(int piece) const { return boxes_[static_cast<std::size_t>(piece)]; }
  int Count() const { return static_cast<int>(boxes_.size()); }

  // The pixels of the pieces other than `own` inside `area`.
  int ForeignInk(const PixelBox& area, std::initializer_list<int> own) const {
    int foreign = 0;
    for (int y = area.top; y <= area.bottom; ++y)
      for (int x = area.left; x <= area.right; ++x) {
        const int piece = At(x, y);
        if (piece >= 0 && std::find(own.begin(), own.end(), piece) == own.end()) ++foreign;
      }
    return foreign;
  }

  // The dark rows of one piece in a pixel column, as runs from top down.
  std::vector<std::pair<int, int>> RunsInColumn(int piece, int x, int from, int to) const {
    std::vector<std::pair<int, int>> runs;
    for (int y = from; y <= to; ++y) {
      if (At(x, y) != piece) continue;
      if (!runs.empty() && runs.back().second == y - 1)
        runs.back().second = y;
      else
        runs.emplace_back(y, y);
    }
    return runs;
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_, height_;
  std::vector<int> label_;
  std::vector<PixelBox> boxes_;
};

// A fermata standing alone: its arc, a piece about as wide as the glyph
// and half as high, centred on the column, and its dot, a small piece
// between the arc's ends.
struct FermataPixels {
  int arc = -1, dot = -1;
  PixelBox box;
  // True when the dot stands under the arc (an upright fermata, over its
  // notes); false when over it (turned over, under its notes).
  bool DotUnderArc(const InkPieces& pieces) const { return pieces.Box(dot).CentreY() > pieces.Box(arc).CentreY(); }
};

// The fermata drawn on pixel column x nearest to pixel row y, within
// `reach` rows; `width` is the glyph's width in pixels.
inline std::optional<FermataPixels> FermataNear(const InkPieces& pieces, double x, double y, double width,
                                                double reach) {
  std::optional<FermataPixels> best;
  double bestDistance = reach;
  for (int piece = 0; piece < pieces.Count(); ++piece) {
    const PixelBox& arc = pieces.Box(piece);
    if (std::abs(arc.CentreX() - x) > 0.2 * width + 2) continue;
    if (arc.Width() < 0.75 * width || arc.Width() > 1.25 * width + 2) continue;
    if (arc.Height() < 0.25 * width || arc.Height() > 0.75 * width + 2) continue;
    const double distance = std::abs(arc.CentreY() - y);
    if (distance > bestDistance) continue;
    // Its dot: the piece under or over the arc's middle, inside its box.
    for (int dy = -arc.Height(); dy <= arc.Height(); ++dy) {
      const int dot = pieces.At(static_cast<int>(arc.CentreX() + 0.5), static_cast<int>(arc.CentreY()) + dy);
      if (dot < 0 || dot == piece) continue;
      const PixelBox& d = pieces.Box(dot);
      if (d.Width() > 0.4 * width || d.left < arc.left || d.right > arc.right) continue;
      if (d.top < arc.top - 2 || d.bottom > arc.bottom + 2) continue;
      FermataPixels found{piece, dot, arc};
      found.box.Add(d);
      best = found;
      bestDistance = distance;
      break;
    }
  }
  return best;
}

// A wedge standing alone from pixel column `from` to `to` (give or take
// `slack`), nearest to pixel row y within `reach` rows: one piece (two
// lines meeting in a point, or a single line where it does not open).
inline std::optional<int> WedgeNear(const InkPieces& pieces, double from, double to, double y, double reach,
                                    double slack) {
  std::optional<int> best;
  double bestDistance = reach;
  for (int piece = 0; piece < pieces.Count(); ++piece) {
    const PixelBox& b = pieces.Box(piece);
    if (std::abs(b.left - from) > slack || std::abs(b.right - to) > slack) continue;
    const double distance = std::abs(b.CentreY() - y);
    if (distance > bestDistance) continue;
    best = piece;
    bestDistance = distance;
  }
  return best;
}

// The blank rows between a wedge's two lines in the pixel column x: 0
// where its ink there is one run.
inline int WedgeOpening(const InkPieces& pieces, int wedge, int x) {
  const PixelBox& b = pieces.Box(wedge);
  const auto runs = pieces.RunsInColumn(wedge, x, b.top, b.bottom);
  if (runs.size() < 2) return 0;
  return runs.back().first - runs.front().second - 1;
}

}  // namespace lor::test
