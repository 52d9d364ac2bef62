#include "render/PictureExport.h"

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

std::string ChoosePath(const std::filesystem::path& folder, const std::string& extension, const std::string& filter) {
  const std::string proposal = (folder / PictureFileName(Settings.Int(si::PreviewPage), extension)).string();
  const std::string chosen = ShowSaveDialog(filter, "输出图片", proposal);
  if (chosen.empty() || !MayWrite(chosen)) return {};
  return chosen;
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
  const int answer = MsgBox("选“是”保存为GIF格式,选“否”保存为BMP格式",
                            vbYesNoCancel + vbExclamation + vbDefaultButton3, "保存格式选择");
  if (answer == vbYes) {
    const std::string path = ChoosePath(folder, ".gif", "GIF 图片|*.gif");
    if (path.empty()) return;
    const std::uint64_t start = timeGetTime64();
    if (!SaveGIF(picture.Image(), path)) {
      MsgBox(kFailed, vbCritical);
      return;
    }
    const double seconds = static_cast<double>(timeGetTime64() - start) / 1000.0;
    MsgBox(std::string("保存成功！") + "\n" + "时间：" + FormatSeconds(seconds), vbInformation);
    MsgBox("已经保留到" + path, vbOKOnly);
  } else if (answer == vbNo) {
    const std::string path = ChoosePath(folder, ".bmp", "BMP 图片|*.bmp");
    if (path.empty()) return;
    if (!picture.SaveBmp(path)) {
      MsgBox(kFailed, vbCritical);
      return;
    }
    MsgBox("已经保留到" + path, vbOKOnly);
  }
}

void CopyPictureToClipboard(const Surface& picture) {
  const PixelImage image = picture.Image();
  if (image.width <= 0 || image.height <= 0 || !PutImageOnClipboard) return;
  PutImageOnClipboard(image);
}

}  // namespace lor
