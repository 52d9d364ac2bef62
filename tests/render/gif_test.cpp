/*
 * Checks the GIF encoder against the exact bytes of a one-pixel file and against Qt's own reader.
 * MakeImage fills a picture from a colour function, EncodeGif turns it into bytes and Decode reads
 * them back, so the source picture serves as the expected result. Pictures of at most 256 colours
 * must return exactly, one with more only within a tolerance per channel.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <random>

#include "platform/Surface.h"
#include "render/GifWriter.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

// The fixed seed and the row-by-row calls give the same noise on every run. The colour is a plain
// function pointer, so only lambdas without captures fit.
PixelImage MakeImage(int w, int h, std::uint32_t (*colour)(int x, int y, std::mt19937& random)) {
  std::mt19937 random(7);
  PixelImage image{w, h, {}};
  image.pixels.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | colour(x, y, random);
  return image;
}

// A failed read leaves a null image, whose size of 0 by 0 then fails the callers' size checks.
QImage Decode(const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "gif");
  QImage image = reader.read();
  return image.convertToFormat(QImage::Format_RGB32);
}

// Byte offset of the LZW minimum code size in a file this writer made.
constexpr std::size_t kLzwStart = 6 + 7 + 256 * 3 + 1 + 9;

TEST(GifWriter, SinglePixelIsClearIndexEndInOneSubBlock) {
  std::string bytes;
  ASSERT_TRUE(EncodeGif(MakeImage(1, 1, [](int, int, std::mt19937&) { return 0x336699u; }), bytes));
  ASSERT_EQ(bytes.substr(0, 6), "GIF87a");
  // 247 is 0xF7: the top bit announces the table, and the low three bits, 7, give 2^(7+1) = 256
  // entries.
  EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 247);  // global table of 256, 8 bits
  EXPECT_EQ(bytes[13], '\x33');                            // entry 0 red, green, blue
  EXPECT_EQ(bytes[14], '\x66');
  EXPECT_EQ(bytes[15], '\x99');
  EXPECT_EQ(bytes[kLzwStart - 10], ',');
  // Codes 256, 0, 257 at 9 bits, least significant bit first: 27 bits.
  const std::string expected{'\x08', '\x04', '\x00', '\x01', '\x04', '\x04', '\x00', ';'};
  // Code size 8, a block of 4 bytes, the empty closing block and the trailer. The data is 256 + (0
  // << 9) + (257 << 18) = 0x04040100, stored low byte first as 00 01 04 04. The substring runs to
  // the end, so extra bytes would fail too.
  EXPECT_EQ(bytes.substr(kLzwStart), expected);
}

struct RoundTrip {
  const char* name;
  int w, h;
  std::uint32_t (*colour)(int x, int y, std::mt19937& random);
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class GifRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Qt's own GIF reader must give back every pixel. The noise cases run the
// dictionary through every code width and several clears.
TEST_P(GifRoundTrip, StandardDecoderGivesThePixelsBack) {
  const RoundTrip& c = GetParam();
  const PixelImage image = MakeImage(c.w, c.h, c.colour);
  std::string bytes;
  ASSERT_TRUE(EncodeGif(image, bytes));
  const QImage decoded = Decode(bytes);
  ASSERT_EQ(decoded.width(), c.w);
  ASSERT_EQ(decoded.height(), c.h);
  // Counted, so that a broken encoder gives one failure and not one per pixel.
  int wrong = 0;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if ((decoded.pixel(x, y) & 0xFFFFFF) != (image.At(x, y) & 0xFFFFFF)) ++wrong;
  EXPECT_EQ(wrong, 0);

  // Sub-blocks: full ones of 255, then the rest, the terminator and ";".
  std::size_t at = kLzwStart + 1;
  while (static_cast<unsigned char>(bytes[at]) == 255) at += 256;
  const std::size_t last = static_cast<unsigned char>(bytes[at]);
  // The walk stops at the first length below 255, so a new case needs data that does not end on a
  // full block; otherwise this reads the terminator.
  EXPECT_GT(last, 0u);
  EXPECT_EQ(at + 1 + last + 2, bytes.size());
  EXPECT_EQ(bytes[at + 1 + last], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GifRoundTrip,
    ::testing::Values(
        RoundTrip{"page_like", 640, 400,
                  [](int x, int y, std::mt19937&) { return (x / 7 + y / 5) % 9 == 0 ? 0x000000u : 0xFFFFFFu; }},
        RoundTrip{"grey_levels", 256, 3, [](int x, int, std::mt19937&) { return 0x010101u * static_cast<unsigned>(x); }},
        RoundTrip{"noise_256_colours", 300, 300,
                  [](int, int, std::mt19937& r) { return 0x010101u * static_cast<unsigned>(r() % 256); }},
        RoundTrip{"two_colour_noise", 997, 211,
                  [](int, int, std::mt19937& r) { return r() % 2 ? 0xFF0000u : 0x0000FFu; }},
        RoundTrip{"one_column", 1, 700, [](int, int y, std::mt19937&) { return y % 3 ? 0u : 0xFFFFFFu; }}));

TEST(GifWriter, ManyColoursAreMappedToTheNearestLevels) {
  // Red follows x and green follows y, so all 4096 pixels differ, far more than a table of 256 can
  // hold.
  const PixelImage image = MakeImage(64, 64, [](int x, int y, std::mt19937&) {
    return static_cast<std::uint32_t>((x * 4) << 16 | (y * 4) << 8 | ((x + y) * 2));
  });
  std::string bytes;
  ASSERT_TRUE(EncodeGif(image, bytes));
  const QImage decoded = Decode(bytes);
  ASSERT_EQ(decoded.size(), QSize(64, 64));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const QRgb a = decoded.pixel(x, y);
      const std::uint32_t b = image.At(x, y);
      // The limits fit eight even levels of red and green and four of blue: half a step is 255 / 7
      // / 2 = 18.2 and 255 / 3 / 2 = 42.5.
      EXPECT_LE(std::abs(qRed(a) - static_cast<int>((b >> 16) & 0xFF)), 19);
      EXPECT_LE(std::abs(qGreen(a) - static_cast<int>((b >> 8) & 0xFF)), 19);
      EXPECT_LE(std::abs(qBlue(a) - static_cast<int>(b & 0xFF)), 43);
    }
}

TEST(GifWriter, RefusesPicturesItCannotHold) {
  // The preset text shows that a refused picture leaves the caller's bytes alone.
  std::string bytes = "unchanged";
  EXPECT_FALSE(EncodeGif(PixelImage{}, bytes));
  // GIF stores width and height in 16 bits, at most 65535.
  EXPECT_FALSE(EncodeGif(MakeImage(70000, 1, [](int, int, std::mt19937&) { return 0u; }), bytes));
  EXPECT_EQ(bytes, "unchanged");
}

TEST(GifWriter, FailedSaveLeavesNoFile) {
  const test::TempFolder scratch("lor_gif");
  const auto folder = scratch / "missing";
  std::string why;
  EXPECT_FALSE(SaveGIF(MakeImage(2, 2, [](int, int, std::mt19937&) { return 0u; }), folder / "a.gif", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace lor
