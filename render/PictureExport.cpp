/*
 * Supports saving and copying page pictures: a replace question, a file name, number text and the
 * hand-over to the clipboard hook.
 */
#include "render/PictureExport.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/Dialogs.h"

namespace lor {

bool MayReplacePicture(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  return MsgBox(path.string() + "\n已经存在，要替换它吗？", vbYesNo + vbQuestion + vbDefaultButton2, "输出图片") == vbYes;
}

std::string PictureFileName(std::int32_t page, const std::string& extension) {
  return "作曲图片" + std::to_string(page) + extension;
}

std::string FormatSeconds(double seconds) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.4f", std::fabs(seconds));
  std::string text = digits;
  const std::size_t point = text.find('.');
  // Going leftwards keeps the later insertion points valid: 1234567.5 gets commas at 4, then 1.
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(point) - 3; i > 0; i -= 3)
    text.insert(static_cast<std::size_t>(i), ",");
  // -0.00001 rounds to 0.0000, which holds no other digit than 0, so it gets no minus sign.
  return seconds < 0 && text.find_first_not_of("0.,") != std::string::npos ? "-" + text : text;
}

void CopyPictureToClipboard(const Surface& picture) {
  const PixelImage image = picture.Image();
  if (image.width <= 0 || image.height <= 0 || !PutImageOnClipboard) return;
  PutImageOnClipboard(image);
}

}  // namespace lor
