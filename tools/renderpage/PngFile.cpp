#include "tools/renderpage/PngFile.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace lor {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void NoFlush(png_structp) {}

// libpng reports failures by a long jump back here, so this frame holds
// nothing that needs destroying.
bool WriteRows(png_structp png, png_infop info, const QImage& rgb, QByteArray& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.width()), static_cast<png_uint_32>(rgb.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A page is mostly paper: unfiltered rows compress as small as the
  // filtered ones, and libpng is spared trying every filter on every row,
  // which took half of the writing.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // Runs of one colour are what a page is made of: run-length matching
  // writes it in a fraction of the time of the default search, and smaller.
  png_set_compression_strategy(png, Z_RLE);
  if (rgb.dotsPerMeterX() > 0 || rgb.dotsPerMeterY() > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(rgb.dotsPerMeterX()),
                 static_cast<png_uint_32>(rgb.dotsPerMeterY()), PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  // Each pixel is a 32-bit 0xffRRGGBB word; libpng drops the unused byte.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
  png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
  for (int y = 0; y < rgb.height(); ++y) png_write_row(png, rgb.constScanLine(y));
  png_write_end(png, info);
  return true;
}

}  // namespace

QByteArray EncodePng(const QImage& picture) {
  if (picture.isNull()) return {};
  const QImage rgb =
      picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  QByteArray out;
  const bool written = info != nullptr && WriteRows(png, info, rgb, out);
  png_destroy_write_struct(&png, &info);
  return written ? out : QByteArray();
}

}  // namespace lor
