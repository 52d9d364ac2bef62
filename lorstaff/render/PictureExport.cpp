// Lorstaff's picture export ("输出图片", printshow Command2): the previewed
// page as a GIF file from Lorstaff's own writer, named after the page
// ("作曲图片 0.gif") in a folder the user chooses. The writer lets the
// window's events in every tenth row, so a click that comes in meanwhile
// finds a save running and does nothing.
#include "render/PictureExport.h"

#include <string>

#include "core/Settings.h"
#include "lorstaff/render/FixedCodeGifWriter.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"

namespace lor {

void ExportPicture(const Surface& picture, const std::filesystem::path& folder) {
  if (lorstaff::GifSaveRunning()) return;
  MsgBox("请耐心等待 “已经保留到......” 的出现，否则可能输出来不完全。", vbOKOnly);
  // The page number as the program writes numbers: a blank before it.
  const std::string name = "作曲图片 " + std::to_string(Settings.Int(si::PreviewPage)) + ".gif";
  std::filesystem::path path = ShowSaveDialog("GIF 图片|*.gif", "输出图片", (folder / name).string());
  if (path.empty()) return;
  if (!path.has_extension()) path += ".gif";
  if (!MayReplacePicture(path)) return;
  std::string why;
  if (!lorstaff::SaveGIF(picture.Image(), path, std::nullopt, &why, [](int) { DoEvents(); })) {
    MsgBox(std::string(kPictureSaveFailed) + "\n" + why, vbCritical);
    return;
  }
  MsgBox("已经保留到" + path.string(), vbInformation);
}

}  // namespace lor
