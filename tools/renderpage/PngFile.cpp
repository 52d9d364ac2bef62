#include "tools/renderpage/PngFile.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lor {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void NoFlush(png_structp) {}

// The colours of a picture of at most 256 of them, and each pixel as its
// colour's number, row after row.
struct PalettePicture {
  std::vector<QRgb> colours;
  std::vector<std::uint8_t> indexes;
};

// Open addressing over the colour's bits; a page of paper and ink has a few
// dozen colours, so the table stays sparse and a lookup is one probe or two.
class ColourTable {
public:
  // The colour's number, or -1 once a 257th colour turns up.
  int NumberOf(QRgb colour, std::vector<QRgb>& colours) {
    std::size_t slot = (colour * 2654435761u) >> 22;
    while (true) {
      Entry& entry = slots_[slot];
      if (entry.used && entry.colour == colour) return entry.number;
      if (!entry.used) {
        if (colours.size() == 256) return -1;
        entry = Entry{colour, static_cast<int>(colours.size()), true};
        colours.push_back(colour);
        return entry.number;
      }
      slot = (slot + 1) % slots_.size();
    }
  }

private:
  struct Entry {
    QRgb colour = 0;
    int number = 0;
    bool used = false;
  };
  std::array<Entry, 1024> slots_{};
};

// False when the picture holds more than 256 colours.
bool ToPalette(const QImage& rgb, PalettePicture& out) {
  ColourTable table;
  out.indexes.resize(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
  const std::size_t width = static_cast<std::size_t>(rgb.width());
  std::uint8_t* next = out.indexes.data();
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    // Most rows of a page repeat the one above: blank paper, staff lines.
    if (y > 0 && std::memcmp(row, rgb.constScanLine(y - 1), width * sizeof(QRgb)) == 0) {
      std::memcpy(next, next - width, width);
      next += width;
      continue;
    }
    // Runs of one colour (paper, mostly) take no lookup after their first pixel.
    QRgb last = 0;
    int lastNumber = -1;
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb colour = row[x] | 0xff000000u;
      if (lastNumber < 0 || colour != last) {
        lastNumber = table.NumberOf(colour, out.colours);
        if (lastNumber < 0) return false;
        last = colour;
      }
      *next++ = static_cast<std::uint8_t>(lastNumber);
    }
  }
  return true;
}

void SetHeader(png_structp png, png_infop info, const QImage& rgb, int colourType) {
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.width()), static_cast<png_uint_32>(rgb.height()), 8,
               colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A page is mostly paper: unfiltered rows compress as small as the
  // filtered ones, and libpng is spared trying every filter on every row,
  // which took half of the writing.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    // A row of colour numbers is runs of one number: run-length matching
    // writes it in a fraction of the time of the default search, and smaller.
    png_set_compression_strategy(png, Z_RLE);
  } else {
    // RGB repeats at a distance of three bytes, which run-length matching
    // misses; the quickest full search costs as little and makes files half
    // as large again as the default's, written in a third of the time.
    png_set_compression_level(png, 1);
  }
  if (rgb.dotsPerMeterX() > 0 || rgb.dotsPerMeterY() > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(rgb.dotsPerMeterX()),
                 static_cast<png_uint_32>(rgb.dotsPerMeterY()), PNG_RESOLUTION_METER);
  }
}

// libpng reports failures by a long jump back here, so this frame holds
// nothing that needs destroying.
bool WriteRows(png_structp png, png_infop info, const QImage& rgb, const PalettePicture* palette, QByteArray& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  if (palette != nullptr) {
    SetHeader(png, info, rgb, PNG_COLOR_TYPE_PALETTE);
    std::array<png_color, 256> entries{};
    for (std::size_t i = 0; i < palette->colours.size(); ++i) {
      const QRgb c = palette->colours[i];
      entries[i] = png_color{static_cast<png_byte>(qRed(c)), static_cast<png_byte>(qGreen(c)),
                             static_cast<png_byte>(qBlue(c))};
    }
    png_set_PLTE(png, info, entries.data(), static_cast<int>(palette->colours.size()));
    png_write_info(png, info);
    const std::uint8_t* row = palette->indexes.data();
    for (int y = 0; y < rgb.height(); ++y, row += rgb.width()) png_write_row(png, row);
  } else {
    SetHeader(png, info, rgb, PNG_COLOR_TYPE_RGB);
    png_write_info(png, info);
    // Each pixel is a 32-bit 0xffRRGGBB word; libpng drops the unused byte.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < rgb.height(); ++y) png_write_row(png, rgb.constScanLine(y));
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

QByteArray EncodePng(const QImage& picture) {
  if (picture.isNull()) return {};
  const QImage rgb =
      picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
  // A page of at most 256 colours goes out as colour numbers: a third of
  // the bytes to compress.
  PalettePicture palette;
  const bool paletted = ToPalette(rgb, palette);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  QByteArray out;
  const bool written = info != nullptr && WriteRows(png, info, rgb, paletted ? &palette : nullptr, out);
  png_destroy_write_struct(&png, &info);
  return written ? out : QByteArray();
}

}  // namespace lor
