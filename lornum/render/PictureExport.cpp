// Lornum's picture export ("输出图片"): GIF or BMP, chosen by the name the
// user gives, with the time the save took.
#include "render/PictureExport.h"

#include <cctype>

#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "render/GifWriter.h"

namespace lor {

namespace {

bool IsBmpName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".bmp";
}

}  // namespace

void ExportPicture(const Surface& picture, const std::filesystem::path& folder) {
  // One save dialog: the name's extension chooses the format, GIF unless it
  // is ".bmp"; a name without one becomes a GIF file.
  const std::string proposal = (folder / PictureFileName(Settings.Int(si::PreviewPage), ".gif")).string();
  std::filesystem::path path = ShowSaveDialog("GIF 图片|*.gif|BMP 图片|*.bmp", "输出图片", proposal);
  if (path.empty()) return;
  if (!path.has_extension()) path += ".gif";
  if (!MayReplacePicture(path)) return;
  const std::uint64_t start = timeGetTime64();
  const bool saved = IsBmpName(path) ? picture.SaveBmp(path) : SaveGIF(picture.Image(), path);
  if (!saved) {
    MsgBox(kPictureSaveFailed, vbCritical);
    return;
  }
  const double seconds = static_cast<double>(timeGetTime64() - start) / 1000.0;
  MsgBox("已经保留到" + path.string() + "\r" + "时间：" + FormatSeconds(seconds) + " 秒", vbInformation);
}

}  // namespace lor
