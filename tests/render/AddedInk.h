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
      : area_{std::max(0, area.left), std::max(0, area.top), std::min(area.right, with.width() - 1),
              std::min(area.bottom, with.height() - 1)} {
    // The mask covers the area only: a page is many times its size.
    if (area_.right < area_.left || area_.bottom < area_.top) area_ = PixelBox{};
    mask_.assign(static_cast<std::size_t>(std::max(0, area_.Width())) * std::max(0, area_.Height()), 0);
    for (int y = area_.top; y <= area_.bottom; ++y)
      for (int x = area_.left; x <= area_.right; ++x) {
        const bool before = y - shift >= 0 && y - shift < without.height() && DarkInk(without, x, y - shift);
        if (DarkInk(with, x, y) && !before) mask_[Index(x, y)] = 1;
      }
    Measure();
  }
  bool Empty() const { return box_.right < box_.left; }
  int Count() const { return static_cast<int>(std::count(mask_.begin(), mask_.end(), 1)); }
  const PixelBox& Box() const { return box_; }
  bool Holds(int x, int y) const {
    return x >= area_.left && x <= area_.right && y >= area_.top && y <= area_.bottom && mask_[Index(x, y)] != 0;
  }
  // Leaves out the pixel rows from `top` to `bottom`: ink the drawings
  // differ by there that is not the mark's.
  void LeaveOutRows(int top, int bottom) {
    for (int y = std::max(area_.top, top); y <= std::min(area_.bottom, bottom); ++y)
      for (int x = area_.left; x <= area_.right; ++x) mask_[Index(x, y)] = 0;
    Measure();
  }
  // Keeps the pieces of ink of `with` (the page with the mark) that are
  // mostly the mark's: a line both drawings share, a pixel apart where its
  // row moved, leaves only a sliver of itself.
  void KeepMostlyAddedPieces(const QImage& with) {
    const InkPieces pieces(with, DarkInk);
    std::vector<int> total(static_cast<std::size_t>(pieces.Count()), 0), added(total);
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) {
        const int piece = pieces.At(x, y);
        if (piece < 0) continue;
        ++total[static_cast<std::size_t>(piece)];
        if (Holds(x, y)) ++added[static_cast<std::size_t>(piece)];
      }
    for (int y = area_.top; y <= area_.bottom; ++y)
      for (int x = area_.left; x <= area_.right; ++x) {
        const int piece = pieces.At(x, y);
        if (Holds(x, y) && piece >= 0 &&
            2 * added[static_cast<std::size_t>(piece)] < total[static_cast<std::size_t>(piece)])
          mask_[Index(x, y)] = 0;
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
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y - area_.top) * static_cast<std::size_t>(area_.Width()) +
           static_cast<std::size_t>(x - area_.left);
  }
  void Measure() {
    box_ = PixelBox{};
    for (int y = area_.top; y <= area_.bottom; ++y)
      for (int x = area_.left; x <= area_.right; ++x)
        if (mask_[Index(x, y)] != 0) box_.Add(x, y);
  }
  PixelBox area_;  // within the page
  std::vector<unsigned char> mask_;
  PixelBox box_;
};

}  // namespace lor::test
