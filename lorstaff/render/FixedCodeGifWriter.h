// Lorstaff's GIF picture writer (the GIF class, SaveGIF): every LZW code
// is 9 bits wide. Each picture row starts with a clear code and the string
// table is cleared whenever it holds 253 strings, so no code ever needs a
// tenth bit. GIF87a, or GIF89a with a transparent colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Surface.h"

namespace lor::lorstaff {

// The whole file. `transparent` (0xRRGGBB) makes the first palette entry
// of that colour transparent, entry 0 when the picture lacks it. False for
// a picture without pixels or larger than 65535 in either direction.
bool EncodeFixedCodeGif(const PixelImage& picture, std::optional<std::uint32_t> transparent, std::string& out);

// Writes the file (temporary file, then rename, so a failed save leaves no
// partial file and an existing file as it was); false with the reason in
// why when nothing was written.
bool SaveGIF(const PixelImage& picture, const std::filesystem::path& path,
             std::optional<std::uint32_t> transparent = std::nullopt, std::string* why = nullptr);

}  // namespace lor::lorstaff
