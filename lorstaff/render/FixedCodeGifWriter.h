// Lorstaff's GIF picture writer (the GIF class, SaveGIF): every LZW code
// is 9 bits wide. Each picture row starts with a clear code and the string
// table is cleared whenever it holds 253 strings, so no code ever needs a
// tenth bit. GIF87a, or GIF89a with a transparent colour. A picture of more
// than 256 colours is mapped onto a fixed cube of 125 colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/Surface.h"

namespace lor {
struct IndexedImage;
}  // namespace lor

namespace lor::lorstaff {

// The progress of a save: called after every tenth row with the share of
// the rows done, in percent (Percents).
using GifProgress = std::function<void(int percents)>;

// The palette of a picture of more than 256 colours: red, green and blue
// each at 0, 64, 128, 192 or 255, entry = blue level × 25 + green level × 5
// + red level; entries 125..255 black. Every colour takes the nearest
// level in each channel.
IndexedImage ToColourCube(const PixelImage& picture);

// The whole file. `transparent` (0xRRGGBB) makes the first palette entry
// of that colour transparent, entry 0 when the picture lacks it. False for
// a picture without pixels or larger than 65535 in either direction.
bool EncodeFixedCodeGif(const PixelImage& picture, std::optional<std::uint32_t> transparent, std::string& out,
                        const GifProgress& progress = {});

// True while SaveGIF runs (the progress may let other events in).
bool GifSaveRunning();

// Writes the file (temporary file, then rename, so a failed save leaves no
// partial file and an existing file as it was); false with the reason in
// why when nothing was written, and at once, writing nothing, while
// another save runs.
bool SaveGIF(const PixelImage& picture, const std::filesystem::path& path,
             std::optional<std::uint32_t> transparent = std::nullopt, std::string* why = nullptr,
             const GifProgress& progress = {});

}  // namespace lor::lorstaff
