// PNG contents of a rendered page, for the renderpage tools and the
// rendering tests.
#pragma once

#include <QByteArray>
#include <QImage>

namespace lor {

// The picture as a PNG file's bytes: 8-bit rows of palette numbers for a
// picture of at most 256 colours, else of RGB, left unfiltered, with the
// picture's resolution. Empty when the encoder fails.
QByteArray EncodePng(const QImage& picture);

}  // namespace lor
