// The ink a mark adds to a page picture, read from the pixels alone: the
// page drawn with the mark and without it. For the tests that hold a mark
// clear of the ink round it in both programs.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "tests/render/MarkInk.h"

namespace lor::test {

// The ink a mark adds within an area of the page: the pixels dark with the
// mark and blank without it.
class AddedInk {
 public:
  // `without` may show the page `shift` pixels higher (a row that stands
  // lower for the mark): its pixel `shift` rows up is read.
  AddedInk(const QImage& with, const QImage& without, const PixelBox& area, int shift = 0)
      : width_(with.width()), mask_(static_cast<std::size_t>(with.width()) * with.height(), false) {
    for (int y = std::max(0, area.top); y <= std::min(area.bottom, with.height() - 1); ++y)
      for (int x = std::max(0, area.left); x <= std::min(area.right, with.width() - 1); ++x) {
        const bool before = y - shift >= 0 && y - shift < without.height() && DarkInk(without, x, y - shift);
        if (DarkInk(with, x, y) && !before) mask_[Index(x, y)] = true;
      }
    Measure();
  }
  bool Empty() const { return box_.right < box_.left; }
  int Count() const { return static_cast<int>(std::count(mask_.begin(), mask_.end(), true)); }
  const PixelBox& Box() const { return box_; }
  bool Holds(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && Index(x, y) < mask_.size() && mask_[Index(x, y)];
  }
  // Leaves out the pixel rows from `top` to `bottom`: ink the drawings
  // differ by there that is not the mark's.
  void LeaveOutRows(int top, int bottom) {
    for (int y = std::max(0, top); y <= bottom && Index(0, y) < mask_.size(); ++y)
      for (int x = 0; x < width_; ++x) mask_[Index(x, y)] = false;
    Measure();
  }
  // Keeps the pieces of ink of `with` (the page with the mark) that are
  // mostly the mark's: a line both drawings share, a pixel apart where its
  // row moved, leaves only a sliver of itself.
  void KeepMostlyAddedPieces(const QImage& with) {
    const InkPieces pieces(with, DarkInk);
    std::vector<int> total(static_cast<std::size_t>(pieces.Count()), 0), added(total);
    for (std::size_t i = 0; i < mask_.size(); ++i) {
      const int piece = pieces.At(static_cast<int>(i % width_), static_cast<int>(i / width_));
      if (piece < 0) continue;
      ++total[static_cast<std::size_t>(piece)];
      if (mask_[i]) ++added[static_cast<std::size_t>(piece)];
    }
    for (std::size_t i = 0; i < mask_.size(); ++i) {
      const int piece = pieces.At(static_cast<int>(i % width_), static_cast<int>(i / width_));
      if (mask_[i] && piece >= 0 && 2 * added[static_cast<std::size_t>(piece)] < total[static_cast<std::size_t>(piece)])
        mask_[i] = false;
    }
    Measure();
  }
  // The dark pixels of the page within the area that are not the mark's.
  // `shift`: the page shows the mark that many pixels lower (its row
  // stands lower there); the area is read as far lower.
  int ForeignIn(const QImage& page, const PixelBox& area, int shift = 0) const {
    int foreign = 0;
    for (int y = std::max(-shift, area.top); y <= std::min(area.bottom, page.height() - 1 - shift); ++y)
      for (int x = std::max(0, area.left); x <= std::min(area.right, page.width() - 1); ++x)
        if (DarkInk(page, x, y + shift) && !Holds(x, y)) ++foreign;
    return foreign;
  }
  // The pixels of `other` within `blank` pixels of this ink.
  int NearInkOf(const AddedInk& other, int blank) const {
    int near = 0;
    const PixelBox b = other.Box();
    for (int y = b.top; y <= b.bottom; ++y)
      for (int x = b.left; x <= b.right; ++x) {
        if (!other.Holds(x, y)) continue;
        bool close = false;
        for (int dy = -blank; dy <= blank && !close; ++dy)
          for (int dx = -blank; dx <= blank && !close; ++dx) close = Holds(x + dx, y + dy);
        near += close;
      }
    return near;
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  void Measure() {
    box_ = PixelBox{};
    for (std::size_t i = 0; i < mask_.size(); ++i)
      if (mask_[i]) box_.Add(static_cast<int>(i % width_), static_cast<int>(i / width_));
  }
  int width_;
  std::vector<bool> mask_;
  PixelBox box_;
};

}  // namespace lor::test
