// A picture that the print path draws on at a multiple of the screen's
// resolution: what a program without zoom (Lorstaff) draws for
// renderstaffpage --zoom, its glyphs set in the music font and its lines in
// pens of the device's resolution, as on paper.
#pragma once

#include <QImage>

#include "platform/qt/QtSurface.h"

namespace lor {

namespace detail {
// Holds the image before the surface that paints on it is built.
struct EnlargedImage {
  QImage image;
};
}  // namespace detail

class EnlargedPicture : private detail::EnlargedImage, public QtSurface {
 public:
  // A white picture of the given pixels, `scale` times the screen's 15
  // twips a pixel.
  EnlargedPicture(int widthPixels, int heightPixels, double scale);
  ~EnlargedPicture() override;

  bool IsPrinterDC() const override { return true; }
  double TwipsPerPixelX() const override { return 15.0 / scale_ / PageScale(); }
  double TwipsPerPixelY() const override { return 15.0 / scale_ / PageScale(); }
  int PixelWidth() const override { return image.width(); }
  int PixelHeight() const override { return image.height(); }
  // Like paper, the picture is not erased between the parts of a page.
  void Cls() override;

  // The picture as drawn so far.
  const QImage& Picture() const;

 private:
  double scale_;
};

}  // namespace lor
