/*
 * Turns a picture into a GIF built entirely from 9-bit LZW codes and saves it. SaveGIF sets the
 * running flag, lets EncodeFixedCodeGif build the whole file in memory and only then hands the
 * bytes to WriteFileAtomic, so a failed encoding touches no file. The encoder reduces the picture
 * to palette indices, through ToColourCube when it has too many colours, and CompressRows codes
 * them row by row. The helpers append to one string, so they must run in file order.
 */
#include "lorstaff/render/FixedCodeGifWriter.h"

#include <array>
#include <cmath>
#include <map>
#include <unordered_set>
#include <utility>

#include "platform/AtomicFile.h"
#include "render/GifWriter.h"

namespace lor::lorstaff {

namespace {

constexpr int kCodeWidth = 9;
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstStringCode = 258;
// Codes 258..510: the next code a decoder expects stays below 512.
constexpr std::size_t kMaxStrings = 253;

// The first match wins: after ToColourCube black stands at entry 0 and again in the entries past
// 124, but the pixels carry 0.
std::uint8_t TransparentIndex(const IndexedImage& image, std::uint32_t colour) {
  for (std::size_t i = 0; i < image.palette.size(); ++i)
    if (image.palette[i] == (colour & 0xFFFFFF)) return static_cast<std::uint8_t>(i);
  return 0;
}

// Has to come before the image descriptor, as the block applies to the image that follows it.
void WriteTransparency(std::uint8_t index, std::string& out) {
  out += "\x21\xF9\x04";
  // Restore to background, transparent colour given; no delay.
  out.push_back('\x09');
  PutGifWord(out, 0);
  out.push_back(static_cast<char>(index));
  out.push_back('\0');
}

constexpr std::array<std::uint32_t, 5> kCubeLevels{0, 64, 128, 192, 255};

// The index of the cube level nearest a channel value.
std::uint32_t NearestLevel(std::uint32_t value) {
  std::uint32_t best = 0;
  for (std::uint32_t i = 1; i < kCubeLevels.size(); ++i) {
    const auto distance = [value](std::uint32_t level) { return value > level ? value - level : level - value; };
    // The strict comparison leaves a tie to the lower level: 96 is 32 away from both 64 and 128
    // and gets index 1.
    if (distance(kCubeLevels[i]) < distance(kCubeLevels[best])) best = i;
  }
  return best;
}

bool HasMoreThan256Colours(const PixelImage& picture) {
  std::unordered_set<std::uint32_t> seen;
  for (const std::uint32_t p : picture.pixels)
    if (seen.insert(p & 0xFFFFFF).second && seen.size() > 256) return true;
  return false;
}

// A string of the table: the code of its prefix and its last pixel.
using StringKey = std::pair<int, std::uint8_t>;

// Reads row[0] unchecked, so the width must be at least 1, which EncodeFixedCodeGif ensures. Four
// pixels of value 1 give the codes 256, 1, 258, 1: the first pair is new and becomes 258, the
// third pixel completes a 258, and the fourth starts a new string.
void CompressRows(const IndexedImage& image, GifCodeWriter& writer, const GifProgress& progress) {
  std::map<StringKey, int> table;
  for (int y = 0; y < image.height; ++y) {
    if (progress && y > 0 && y % 10 == 0) progress(static_cast<int>(std::lround(y * 100.0 / image.height)));
    const std::uint8_t* row = image.indices.data() + static_cast<std::size_t>(y) * image.width;
    writer.Put(kClearCode, kCodeWidth);
    table.clear();
    int current = row[0];
    for (int x = 1; x < image.width; ++x) {
      const std::uint8_t pixel = row[x];
      const auto found = table.find({current, pixel});
      if (found != table.end()) {
        current = found->second;
        continue;
      }
      writer.Put(current, kCodeWidth);
      // With the table full, the string just missed is not added; encoder and decoder both start
      // afresh from this pixel.
      if (table.size() == kMaxStrings) {
        writer.Put(kClearCode, kCodeWidth);
        table.clear();
      } else {
        table.emplace(StringKey{current, pixel}, kFirstStringCode + static_cast<int>(table.size()));
      }
      current = pixel;
    }
    writer.Put(current, kCodeWidth);
  }
  writer.Put(kEndCode, kCodeWidth);
  writer.Finish();
}

bool SaveRunning = false;

}  // namespace

IndexedImage ToColourCube(const PixelImage& picture) {
  IndexedImage image;
  image.width = picture.width;
  image.height = picture.height;
  for (std::uint32_t b = 0; b < 5; ++b)
    for (std::uint32_t g = 0; g < 5; ++g)
      for (std::uint32_t r = 0; r < 5; ++r)
        image.palette[b * 25 + g * 5 + r] = (kCubeLevels[r] << 16) | (kCubeLevels[g] << 8) | kCubeLevels[b];
  image.indices.resize(picture.pixels.size());
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t p = picture.pixels[i];
    // 0x30C8F0 has blue 240 at level 4, green 200 at level 3 and red 48 at level 1, so its index
    // is 100 + 15 + 1 = 116.
    image.indices[i] = static_cast<std::uint8_t>(NearestLevel(p & 0xFF) * 25 + NearestLevel((p >> 8) & 0xFF) * 5 +
                                                 NearestLevel((p >> 16) & 0xFF));
  }
  return image;
}

bool EncodeFixedCodeGif(const PixelImage& picture, std::optional<std::uint32_t> transparent, std::string& out,
                        const GifProgress& progress) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > 0xFFFF || picture.height > 0xFFFF) return false;
  // CompressRows walks width × height indices by pointer, so the pixel count must match exactly.
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return false;
  const IndexedImage image = HasMoreThan256Colours(picture) ? ToColourCube(picture) : ToIndexedImage(picture);
  std::string bytes;
  WriteGifHeader(image, transparent ? "GIF89a" : "GIF87a", bytes);
  if (transparent) WriteTransparency(TransparentIndex(image, *transparent), bytes);
  bytes.push_back(',');
  PutGifWord(bytes, 0);
  PutGifWord(bytes, 0);
  PutGifWord(bytes, image.width);
  PutGifWord(bytes, image.height);
  // No local colour table (its size bits are not read).
  bytes.push_back('\x07');
  bytes.push_back('\x08');
  GifCodeWriter writer(bytes);
  CompressRows(image, writer, progress);
  bytes.push_back(';');
  out = std::move(bytes);
  return true;
}

bool GifSaveRunning() { return SaveRunning; }

bool SaveGIF(const PixelImage& picture, const std::filesystem::path& path, std::optional<std::uint32_t> transparent,
             std::string* why, const GifProgress& progress) {
  // Catches a second save started from inside the progress callback; why is left untouched here.
  // The guard below clears the flag on every way out, exceptions included.
  if (SaveRunning) return false;
  struct Running {
    Running() { SaveRunning = true; }
    ~Running() { SaveRunning = false; }
  } running;
  std::string bytes;
  if (!EncodeFixedCodeGif(picture, transparent, bytes, progress)) {
    if (why != nullptr) *why = "the picture is empty or too large for a GIF";
    return false;
  }
  return WriteFileAtomic(path, bytes, why);
}

}  // namespace lor::lorstaff
