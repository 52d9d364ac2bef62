// Lorstaff's GIF writer: 9-bit codes throughout, a clear code at every row
// and whenever the string table is full, GIF89a transparency; the files
// decode with Qt's reader to the very pixels written.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

#include "lorstaff/render/FixedCodeGifWriter.h"
#include "render/GifWriter.h"
#include "tests/TempFolder.h"

namespace lor::lorstaff {
namespace {

using Colour = std::uint32_t (*)(int x, int y, std::mt19937& random);

PixelImage MakeImage(int w, int h, Colour colour) {
  std::mt19937 random(11);
  PixelImage image{w, h, {}};
  image.pixels.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | colour(x, y, random);
  return image;
}

QImage Decode(const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "gif");
  return reader.read();
}

// Offset of the LZW minimum code size: header, screen descriptor, colour
// table, image separator and descriptor (plus 8 with transparency).
constexpr std::size_t kLzwStart = 6 + 7 + 256 * 3 + 1 + 9;

// The 9-bit codes of the image data, read back from the sub-blocks; also
// checks that every sub-block but the last is full.
std::vector<int> Codes(const std::string& bytes, std::size_t lzwStart) {
  std::string data;
  std::size_t at = lzwStart + 1;
  std::vector<std::size_t> sizes;
  while (const auto n = static_cast<unsigned char>(bytes.at(at))) {
    sizes.push_back(n);
    data += bytes.substr(at + 1, n);
    at += 1 + n;
  }
  EXPECT_EQ(bytes.substr(at), std::string("\0;", 2));
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 255u) << "sub-block " << i;
  std::vector<int> codes;
  for (std::size_t bit = 0; bit + 9 <= data.size() * 8; bit += 9) {
    int code = 0;
    for (int b = 0; b < 9; ++b)
      if (static_cast<unsigned char>(data[(bit + b) / 8]) >> ((bit + b) % 8) & 1) code |= 1 << b;
    codes.push_back(code);
  }
  return codes;
}

TEST(StaffGifWriter, SinglePixelIsClearIndexEnd) {
  std::string bytes;
  ASSERT_TRUE(EncodeFixedCodeGif(MakeImage(1, 1, [](int, int, std::mt19937&) { return 0x336699u; }), std::nullopt,
                                 bytes));
  ASSERT_EQ(bytes.substr(0, 6), "GIF87a");
  EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 0xF7);
  EXPECT_EQ(bytes.substr(13, 3), "\x33\x66\x99");
  EXPECT_EQ(bytes[kLzwStart - 10], ',');
  EXPECT_EQ(bytes[kLzwStart - 1], '\x07');
  // Codes 256, 0, 257 at 9 bits, least significant bit first: 27 bits in
  // one sub-block of 4 bytes.
  EXPECT_EQ(bytes.substr(kLzwStart), std::string("\x08\x04\x00\x01\x04\x04\x00;", 8));
}

TEST(StaffGifWriter, AWhiteRowGrowsRunsAndEveryRowStartsClear) {
  std::string bytes;
  ASSERT_TRUE(EncodeFixedCodeGif(MakeImage(10, 2, [](int, int, std::mt19937&) { return 0xFFFFFFu; }), std::nullopt,
                                 bytes));
  // Each row: white 0, then the strings of 2, 3 and 4 whites (258, 259, 260)
  // cover 1 + 2 + 3 + 4 = 10 pixels.
  const std::vector<int> expected{256, 0, 258, 259, 260, 256, 0, 258, 259, 260, 257};
  const std::vector<int> codes = Codes(bytes, kLzwStart);
  ASSERT_GE(codes.size(), expected.size());
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

struct RoundTrip {
  const char* name;
  int w, h;
  Colour colour;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class StaffGifRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(StaffGifRoundTrip, QtReadsBackEveryPixelAndNoCodePassesTheTable) {
  const RoundTrip& c = GetParam();
  const PixelImage picture = MakeImage(c.w, c.h, c.colour);
  std::string bytes;
  ASSERT_TRUE(EncodeFixedCodeGif(picture, std::nullopt, bytes));
  for (const int code : Codes(bytes, kLzwStart)) ASSERT_LE(code, 510);
  const QImage decoded = Decode(bytes).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(decoded.width(), c.w);
  ASSERT_EQ(decoded.height(), c.h);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      ASSERT_EQ(decoded.pixel(x, y) & 0xFFFFFFu, picture.At(x, y) & 0xFFFFFFu) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, StaffGifRoundTrip,
    ::testing::Values(
        // A page: white with black staff lines, grey text and blue cursor marks.
        RoundTrip{"page", 794, 300,
                  [](int x, int y, std::mt19937&) -> std::uint32_t {
                    if (y % 40 < 25 && y % 5 == 0 && x > 40 && x < 750) return 0x000000;
                    if ((x / 7 + y / 11) % 23 == 0) return 0x808080;
                    return x % 97 == 0 ? 0x0000FF : 0xFFFFFF;
                  }},
        // 256 colours of noise: the table fills and clears many times a row.
        RoundTrip{"noise", 600, 40,
                  [](int, int, std::mt19937& r) -> std::uint32_t { return (r() % 256) * 0x010101u; }},
        // Runs of few colours: long strings, still within one table.
        RoundTrip{"stripes", 333, 17,
                  [](int x, int y, std::mt19937&) -> std::uint32_t { return ((x / 3 + y) % 4) * 0x3F2F1Fu; }},
        RoundTrip{"column", 1, 50, [](int, int y, std::mt19937&) -> std::uint32_t { return y % 2 ? 0xFF0000 : 0; }}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// More than 256 colours: the fixed cube of five levels a channel, entry
// blue × 25 + green × 5 + red, every colour at its nearest levels.
TEST(StaffGifWriter, APictureOfManyColoursTakesTheColourCube) {
  const PixelImage picture = MakeImage(300, 2, [](int x, int y, std::mt19937&) -> std::uint32_t {
    return y == 0 ? static_cast<std::uint32_t>(x) * 0x000301u : static_cast<std::uint32_t>(x % 256) << 16;
  });
  const IndexedImage cube = ToColourCube(picture);
  EXPECT_EQ(cube.palette[0], 0x000000u);
  EXPECT_EQ(cube.palette[1], 0x400000u) << "red is the inner level";
  EXPECT_EQ(cube.palette[5], 0x004000u);
  EXPECT_EQ(cube.palette[25], 0x000040u);
  EXPECT_EQ(cube.palette[124], 0xFFFFFFu);
  EXPECT_EQ(cube.palette[125], 0x000000u);
  std::string bytes;
  ASSERT_TRUE(EncodeFixedCodeGif(picture, std::nullopt, bytes));
  EXPECT_EQ(bytes.substr(13 + 3 * 124, 3), "\xFF\xFF\xFF") << "the file carries the cube";
  const QImage decoded = Decode(bytes).convertToFormat(QImage::Format_RGB32);
  auto nearest = [](std::uint32_t v) -> std::uint32_t {
    const std::uint32_t levels[] = {0, 64, 128, 192, 255};
    std::uint32_t best = 0;
    for (const std::uint32_t l : levels)
      if ((v > l ? v - l : l - v) < (v > best ? v - best : best - v)) best = l;
    return best;
  };
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 300; ++x) {
      const std::uint32_t p = picture.At(x, y);
      const std::uint32_t expected =
          nearest((p >> 16) & 0xFF) << 16 | nearest((p >> 8) & 0xFF) << 8 | nearest(p & 0xFF);
      ASSERT_EQ(decoded.pixel(x, y) & 0xFFFFFFu, expected) << x << "," << y;
    }
}

// Every tenth row the save reports its progress, and a save asked for
// meanwhile is refused and writes nothing.
TEST(StaffGifWriter, ProgressEveryTenthRowAndOneSaveAtATime) {
  const test::TempFolder folder("lorstaff_gif_busy");
  const PixelImage picture = MakeImage(8, 35, [](int, int, std::mt19937&) { return 0xFFFFFFu; });
  std::vector<int> percents;
  bool secondSaved = true;
  const bool saved = lorstaff::SaveGIF(picture, folder / "first.gif", std::nullopt, nullptr, [&](int percent) {
    percents.push_back(percent);
    EXPECT_TRUE(GifSaveRunning());
    secondSaved = lorstaff::SaveGIF(picture, folder / "second.gif");
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(percents, (std::vector<int>{29, 57, 86}));
  EXPECT_FALSE(secondSaved);
  EXPECT_FALSE(std::filesystem::exists(folder / "second.gif"));
  EXPECT_FALSE(GifSaveRunning());
}

TEST(StaffGifWriter, TransparencyNamesTheColoursEntry) {
  const PixelImage picture = MakeImage(4, 1, [](int x, int, std::mt19937&) -> std::uint32_t {
    return x == 0 ? 0x000000u : 0xFFFFFFu;
  });
  struct Case {
    std::uint32_t colour;
    char index;
  };
  for (const Case& c : {Case{0xFFFFFF, 1}, Case{0x123456, 0}}) {
    std::string bytes;
    ASSERT_TRUE(EncodeFixedCodeGif(picture, c.colour, bytes));
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    const std::size_t gce = 6 + 7 + 256 * 3;
    EXPECT_EQ(bytes.substr(gce, 8), std::string("\x21\xF9\x04\x09\x00\x00", 6) + c.index + '\0') << c.colour;
    EXPECT_EQ(Codes(bytes, kLzwStart + 8).front(), 256);
    const QImage decoded = Decode(bytes);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), c.index == 0 ? 0 : 255) << c.colour;
    EXPECT_EQ(qAlpha(decoded.pixel(1, 0)), c.index == 1 ? 0 : 255) << c.colour;
  }
}

TEST(StaffGifWriter, AFailedSaveReportsItAndLeavesNoFile) {
  const test::TempFolder scratch("lorstaff_gif");
  const std::filesystem::path dir = scratch / "not_yet_made";
  const PixelImage picture = MakeImage(3, 3, [](int, int, std::mt19937&) -> std::uint32_t { return 0xFFFFFF; });
  std::string why;
  EXPECT_FALSE(SaveGIF(picture, dir / "missing" / "page.gif", std::nullopt, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

  EXPECT_FALSE(SaveGIF(PixelImage{}, dir / "empty.gif", std::nullopt, &why));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.gif"));

  std::filesystem::create_directories(dir);
  ASSERT_TRUE(lorstaff::SaveGIF(picture, dir / "page.gif"));
  std::ifstream in(dir / "page.gif", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Decode(written).size(), QSize(3, 3));
}

}  // namespace
}  // namespace lor::lorstaff
