#pragma once
// Pictures from outside (a score's background picture, the jukebox's
// scenery), read like every other outside file: a plain file only, up to
// kMaxPictureFileBytes, then decoded from memory.
#include <QImage>
#include <cstdint>
#include <filesystem>

namespace lor {

inline constexpr std::uintmax_t kMaxPictureFileBytes = 64u << 20;

// The picture in the file; a null image when it cannot be read or decoded.
QImage ReadPictureFile(const std::filesystem::path& path);

}  // namespace lor
