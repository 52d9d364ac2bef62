#include "render/PictureExport.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "render/GifWriter.h"

namespace lor {

namespace {

constexpr const char* kFailed = "保存失败！";

// Asks before replacing an existing file; true when the path may be written.
bool MayWrite(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  return MsgBox(path.string() + "\n已经存在，要替换它吗？", vbYesNo + vbQuestion + vbDefaultButton2, "输出图片") == vbYes;
}

bool IsBmpName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".bmp";
}

}  // namespace

std::string PictureFileName(std::int32_t page, const std::string& extension) {
  return "作曲图片" + std::to_string(page) + extension;
}

std::string FormatSeconds(double seconds) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.4f", std::fabs(seconds));
  std::string text = digits;
  const std::size_t point = text.find('.');
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(point) - 3; i > 0; i -= 3)
    text.insert(static_cast<std::size_t>(i), ",");
  return seconds < 0 && text.find_first_not_of("0.,") != std::string::npos ? "-" + text : text;
}

void ExportPicture(const Surface& picture, const std::filesystem::path& folder) {
  // One save dialog: the name's extension chooses the format, GIF unless it
  // is ".bmp"; a name without one becomes a GIF file.
  const std::string proposal = (folder / PictureFileName(Settings.Int(si::PreviewPage), ".gif")).string();
  std::filesystem::path path = ShowSaveDialog("GIF 图片|*.gif|BMP 图片|*.bmp", "输出图片", proposal);
  if (path.empty()) return;
  if (!path.has_extension()) path += ".gif";
  if (!MayWrite(path)) return;
  const std::uint64_t start = timeGetTime64();
  const bool saved = IsBmpName(path) ? picture.SaveBmp(path) : SaveGIF(picture.Image(), path);
  if (!saved) {
    MsgBox(kFailed, vbCritical);
    return;
  }
  const double seconds = static_cast<double>(timeGetTime64() - start) / 1000.0;
  MsgBox("已经保留到" + path.string() + "\r" + "时间：" + FormatSeconds(seconds) + " 秒", vbInformation);
}

void CopyPictureToClipboard(const Surface& picture) {
  const PixelImage image = picture.Image();
  if (image.width <= 0 || image.height <= 0 || !PutImageOnClipboard) return;
  PutImageOnClipboard(image);
}

}  // namespace lor
