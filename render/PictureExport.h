// A previewed page leaves the program as a GIF or BMP file, or as an image
// on the clipboard.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Surface.h"

namespace lor {

// Puts an image on the system clipboard; the window side installs it.
inline std::function<void(const PixelImage&)> PutImageOnClipboard;

// "作曲图片0.gif" for the first page.
std::string PictureFileName(std::int32_t page, const std::string& extension);

// Seconds as "#,###,##0.0000": "0.0312", "1,234.5000".
std::string FormatSeconds(double seconds);

// Asks before replacing an existing file; true when the path may be written.
bool MayReplacePicture(const std::filesystem::path& path);

// What a failed picture save says.
inline constexpr const char* kPictureSaveFailed = "保存失败！";

// Each program defines this: lornum/render/PictureExport.cpp,
// lorstaff/render/PictureExport.cpp.
// The command "输出图片": asks where to save (proposing the page's picture
// name in folder), asks before replacing a file, writes it and says where
// it went, or that it failed.
void ExportPicture(const Surface& picture, const std::filesystem::path& folder);

// The command "复制图片": the picture onto the clipboard, silently.
void CopyPictureToClipboard(const Surface& picture);

}  // namespace lor
