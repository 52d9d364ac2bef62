// Lornum's GIF87a output of a page picture: one image, a 256-entry global
// colour table, variable-width LZW codes in 255-byte sub-blocks.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Surface.h"

namespace lor {

// An 8-bit picture: rows top to bottom, one palette index per pixel.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::array<std::uint32_t, 256> palette{};  // 0xRRGGBB
  std::vector<std::uint8_t> indices;
};

// The pieces both GIF writers share: 16-bit values little-endian, the
// signature with the screen descriptor and global colour table, and codes
// packed least significant bit first into 255-byte sub-blocks.
void PutGifWord(std::string& out, int value);
void WriteGifHeader(const IndexedImage& image, const char* signature, std::string& out);
class GifCodeWriter {
 public:
  explicit GifCodeWriter(std::string& out) : out_(out) {}
  void Put(int code, int width);
  // The last partial byte, the last sub-block and the block terminator.
  void Finish();

 private:
  void Byte(std::uint8_t byte);
  void Flush();

  std::string& out_;
  std::string block_;
  std::uint32_t bits_ = 0;
  int held_ = 0;
};

// Exact when the picture has at most 256 colours (a page has far fewer);
// otherwise every colour goes to the nearest of 8 × 8 × 4 levels.
IndexedImage ToIndexedImage(const PixelImage& picture);

// The LZW dictionary: first child, next sibling and appended pixel of
// every code; 0 means no child or sibling.
struct GifTables {
  std::array<std::int16_t, 4097> child{};
  std::array<std::int16_t, 4097> sibling{};
  std::array<std::uint8_t, 4097> pixel{};
};
// Empties the dictionary (codes 0..4095), as every clear code does.
void InitGifTables(GifTables& tables);

// Appends the image descriptor, the minimum code size and the LZW data
// (sub-blocks and terminator) to out. False for a picture without pixels,
// larger than 65535 in either direction, or whose indices do not match
// its size.
bool WriteGifImage(const IndexedImage& image, std::string& out);

// The whole file: signature, screen descriptor, colour table, image, trailer.
bool EncodeGif(const PixelImage& picture, std::string& out);

// Writes the picture as a GIF file (temporary file, then rename); false,
// with the reason in why, when nothing was written.
bool SaveGIF(const PixelImage& picture, const std::filesystem::path& path, std::string* why = nullptr);

}  // namespace lor
