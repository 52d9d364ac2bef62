/*
 * Turns a picture into a single-image GIF and saves it. SaveGIF calls EncodeGif, which reduces the
 * colours to 256, writes the header with its palette and has the pixels LZW-coded; WriteGifImage
 * finds the codes, and GifCodeWriter packs them into bits and length-prefixed blocks. The
 * separator before the image and the trailer after it come from EncodeGif, so any other caller of
 * WriteGifHeader and WriteGifImage must add them itself.
 */
#include "render/GifWriter.h"

#include <algorithm>
#include <unordered_map>

#include "platform/AtomicFile.h"

namespace lor {

namespace {

constexpr int kMinCodeSize = 8;
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kFirstFree = kClearCode + 2;
constexpr int kMaxCodeWidth = 12;

}  // namespace

void PutGifWord(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void WriteGifHeader(const IndexedImage& image, const char* signature, std::string& out) {
  out += signature;
  PutGifWord(out, image.width);
  PutGifWord(out, image.height);
  // A global table of 256 colours at 8 bits each, not sorted.
  out.push_back(static_cast<char>(128 + 17 * (kMinCodeSize - 1)));
  out.push_back('\0');
  out.push_back('\0');
  for (const std::uint32_t rgb : image.palette) {
    out.push_back(static_cast<char>((rgb >> 16) & 0xFF));
    out.push_back(static_cast<char>((rgb >> 8) & 0xFF));
    out.push_back(static_cast<char>(rgb & 0xFF));
  }
}

void GifCodeWriter::Put(int code, int width) {
  // Codes are packed from the low bit up. Code 256 at width 9 sends byte 0 and holds one set bit;
  // code 5 after it sends 11 and holds two zero bits. At most 7 held bits plus 12 new ones fit in
  // the 32.
  bits_ |= static_cast<std::uint32_t>(code) << held_;
  held_ += width;
  while (held_ >= 8) {
    Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
    bits_ >>= 8;
    held_ -= 8;
  }
}

void GifCodeWriter::Finish() {
  if (held_ > 0) Byte(static_cast<std::uint8_t>(bits_ & 0xFF));
  bits_ = 0;
  held_ = 0;
  Flush();
  out_.push_back('\0');
}

void GifCodeWriter::Byte(std::uint8_t byte) {
  block_.push_back(static_cast<char>(byte));
  if (block_.size() == 255) Flush();
}

void GifCodeWriter::Flush() {
  // An empty block must not be written: its length of 0 would end the image data early.
  if (block_.empty()) return;
  out_.push_back(static_cast<char>(block_.size()));
  out_ += block_;
  block_.clear();
}

IndexedImage ToIndexedImage(const PixelImage& picture) {
  IndexedImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.indices.resize(picture.pixels.size());
  std::unordered_map<std::uint32_t, std::uint8_t> seen;
  bool exact = true;
  for (std::size_t i = 0; i < picture.pixels.size() && exact; ++i) {
    const std::uint32_t rgb = picture.pixels[i] & 0xFFFFFF;
    auto found = seen.find(rgb);
    if (found == seen.end()) {
      // 256 colours still fit exactly; one more new colour leads to the fixed palette below, which
      // replaces the indices already set.
      if (seen.size() == 256) {
        exact = false;
        break;
      }
      const auto index = static_cast<std::uint8_t>(seen.size());
      image.palette[index] = rgb;
      found = seen.emplace(rgb, index).first;
    }
    image.indices[i] = found->second;
  }
  if (exact) return image;
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t r = ((i >> 5) & 7) * 255 / 7;
    const std::uint32_t g = ((i >> 2) & 7) * 255 / 7;
    const std::uint32_t b = (i & 3) * 255 / 3;
    image.palette[static_cast<std::size_t>(i)] = (r << 16) | (g << 8) | b;
  }
  // Rounds to the nearest level: 200 of 255 becomes 5 on the scale 0 to 7 and 2 on the scale 0 to
  // 3, so a grey of 200 gets index 160 + 20 + 2 = 182.
  auto level = [](std::uint32_t v, int levels) { return (v * (levels - 1) + 127) / 255; };
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t p = picture.pixels[i];
    image.indices[i] = static_cast<std::uint8_t>((level((p >> 16) & 0xFF, 8) << 5) |
                                                 (level((p >> 8) & 0xFF, 8) << 2) | level(p & 0xFF, 4));
  }
  return image;
}

void InitGifTables(GifTables& tables) {
  // 0 can stand for no entry because new entries start at 258.
  std::fill(tables.child.begin(), tables.child.begin() + 4096, std::int16_t{0});
  std::fill(tables.sibling.begin(), tables.sibling.begin() + 4096, std::int16_t{0});
  std::fill(tables.pixel.begin(), tables.pixel.begin() + 4096, std::uint8_t{0});
}

bool WriteGifImage(const IndexedImage& image, std::string& out) {
  if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF) return false;
  if (image.indices.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return false;

  PutGifWord(out, 0);
  PutGifWord(out, 0);
  PutGifWord(out, image.width);
  PutGifWord(out, image.height);
  out.push_back('\0');
  out.push_back(static_cast<char>(kMinCodeSize));

  GifTables tables;
  InitGifTables(tables);
  GifCodeWriter writer(out);
  int width = kMinCodeSize + 1;
  int nextFree = kFirstFree;
  writer.Put(kClearCode, width);

  int current = image.indices[0];
  for (std::size_t i = 1; i < image.indices.size(); ++i) {
    const std::uint8_t p = image.indices[i];
    int last = 0;
    // Searches the children of the current string for one that adds pixel p. Afterwards last is
    // the end of the sibling chain, where a new entry is linked, or 0 when there were no children
    // yet.
    int entry = tables.child[static_cast<std::size_t>(current)];
    while (entry != 0 && tables.pixel[static_cast<std::size_t>(entry)] != p) {
      last = entry;
      entry = tables.sibling[static_cast<std::size_t>(entry)];
    }
    if (entry != 0) {
      current = entry;
      continue;
    }
    if (last == 0)
      tables.child[static_cast<std::size_t>(current)] = static_cast<std::int16_t>(nextFree);
    else
      tables.sibling[static_cast<std::size_t>(last)] = static_cast<std::int16_t>(nextFree);
    writer.Put(current, width);
    tables.pixel[static_cast<std::size_t>(nextFree)] = p;
    ++nextFree;
    // The width grows once entry 512 is added, not 511, since a decoder's table runs one entry
    // behind. At 12 bits the same test lets entry 4096 be stored, so the tables need that slot,
    // but the clear comes before it could be sent.
    if (nextFree > (1 << width)) {
      if (width < kMaxCodeWidth) {
        ++width;
      } else {
        writer.Put(kClearCode, width);
        InitGifTables(tables);
        width = kMinCodeSize + 1;
        nextFree = kFirstFree;
      }
    }
    // p is a plain colour code below 256, so it stays valid after a clear.
    current = p;
  }
  writer.Put(current, width);
  writer.Put(kEndCode, width);
  writer.Finish();
  return true;
}

bool EncodeGif(const PixelImage& picture, std::string& out) {
  const IndexedImage image = ToIndexedImage(picture);
  std::string bytes;
  WriteGifHeader(image, "GIF87a", bytes);
  bytes.push_back(',');
  if (!WriteGifImage(image, bytes)) return false;
  bytes.push_back(';');
  // The caller's string is replaced only on success; a failed encoding leaves it as it was.
  out = std::move(bytes);
  return true;
}

bool SaveGIF(const PixelImage& picture, const std::filesystem::path& path, std::string* why) {
  std::string bytes;
  if (!EncodeGif(picture, bytes)) {
    if (why != nullptr) *why = "the picture is empty or too large for a GIF";
    return false;
  }
  return WriteFileAtomic(path, bytes, why);
}

}  // namespace lor
