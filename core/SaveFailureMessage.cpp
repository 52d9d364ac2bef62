#include "core/SaveFailureMessage.h"

#include <filesystem>

namespace lor {

std::string SaveFailureMessage(WriteFailure failure, const std::string& path, const std::string& detail,
                               bool oldFileKept) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  std::string reason;
  switch (failure) {
    case WriteFailure::ReadOnlyFile:
      reason = "文件“" + path + "”是只读的。请在文件管理器中打开它的属性，在权限中允许写入；或用“另存为”换个文件名保存。";
      break;
    case WriteFailure::FolderNotWritable:
      reason = "您没有在文件夹“" + folder + "”中写文件的权限。请用“另存为”保存到您自己的文件夹中。";
      break;
    case WriteFailure::FolderMissing: reason = "文件夹“" + folder + "”不存在。请用“另存为”选择一个文件夹。"; break;
    case WriteFailure::ReadOnlyDisk:
      reason = "文件夹“" + folder + "”所在的磁盘是只读的。请用“另存为”保存到其他磁盘。";
      break;
    case WriteFailure::DiskFull:
      reason = "磁盘空间已满。请删除一些不需要的文件后再保存，或用“另存为”保存到其他磁盘。";
      break;
    case WriteFailure::FileTooLarge: reason = "文件超出了系统允许的大小。"; break;
    case WriteFailure::NotAFile: reason = "“" + path + "”是一个文件夹，不是文件。"; break;
    case WriteFailure::None:
    case WriteFailure::Other: reason = "无法写入文件（" + detail + "）。"; break;
  }
  return std::string(kSaveFailedLead) + "\r\n" + reason + "\r\n" +
         (oldFileKept ? "原来的文件没有改动，乐曲仍保留在窗口中。" : "乐曲仍保留在窗口中。");
}

}  // namespace lor
