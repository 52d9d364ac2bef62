/*
 * Backs a print surface with an in-memory image, ending any painting before that image is read or
 * destroyed.
 */
#include "tools/renderpage/EnlargedPicture.h"

#include <algorithm>

namespace lor {

// A width of 0 becomes 1, since a QImage without area is null.
EnlargedPicture::EnlargedPicture(int widthPixels, int heightPixels, double scale)
    : detail::EnlargedImage{QImage(std::max(1, widthPixels), std::max(1, heightPixels), QImage::Format_RGB32)},
      QtSurface(&image),
      scale_(scale) {
  image.fill(Qt::white);
}

EnlargedPicture::~EnlargedPicture() { EndPainting(); }

void EnlargedPicture::Cls() {
  SetCurrentX(0);
  SetCurrentY(0);
}

const QImage& EnlargedPicture::Picture() const {
  EndPainting();
  return image;
}

}  // namespace lor
