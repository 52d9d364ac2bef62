/*
 * Turns the kind of a write failure into the Chinese text for the user. A switch picks the cause
 * and, where there is some, advice; the pieces are then joined with line breaks and a closing
 * sentence about the state of the score. It works on strings alone and never looks at the disk.
 */
#include "core/SaveFailureMessage.h"

#include <filesystem>

namespace lor {

namespace {

constexpr const char* kSaveFailedBecause = "保存文件失败：";

}  // namespace

std::string SaveFailureMessage(WriteFailure failure, const std::string& path, const std::string& detail,
                               bool oldFileKept) {
  const std::filesystem::path target(path);
  // A bare file name has no parent, which makes this empty.
  const std::string folder = target.parent_path().string();
  // The first line says what stopped the save, in the words of this
  // desktop; the next one what the user can do about it.
  std::string cause;
  // Stays empty for None and Other, and the advice line is then left out.
  std::string advice;
  switch (failure) {
    case WriteFailure::ReadOnlyFile:
      cause = "文件“" + path + "”是只读的。";
      advice = "请在文件管理器中打开它的属性，在权限中允许写入；或用“另存为”换个文件名保存。";
      break;
    case WriteFailure::FolderNotWritable:
      cause = "您没有在文件夹“" + folder + "”中写文件的权限。";
      advice = "请用“另存为”保存到您自己的文件夹中。";
      break;
    case WriteFailure::FolderMissing:
      cause = "文件夹“" + folder + "”不存在。";
      advice = "请用“另存为”选择一个文件夹。";
      break;
    case WriteFailure::ReadOnlyDisk:
      cause = "文件夹“" + folder + "”所在的磁盘是只读的。";
      advice = "请用“另存为”保存到其他磁盘。";
      break;
    case WriteFailure::DiskFull:
      cause = "磁盘空间已满，文件“" + path + "”没有保存。";
      advice = "请删除一些不需要的文件后再保存，或用“另存为”保存到其他磁盘。";
      break;
    case WriteFailure::FileTooLarge:
      cause = "文件“" + path + "”超出了系统允许的大小。";
      advice = "请用“另存为”保存到其他磁盘。";
      break;
    case WriteFailure::NotAFile:
      cause = "“" + path + "”是文件夹或设备，不是普通文件。";
      advice = "请用“另存为”换个文件名保存。";
      break;
    case WriteFailure::NameTooLong:
      cause = "文件名“" + target.filename().string() + "”太长，超出了系统允许的长度。";
      advice = "请用“另存为”换个短一些的文件名保存。";
      break;
    // There is no default label: a new WriteFailure value without a case would leave the cause
    // empty.
    case WriteFailure::None:
    case WriteFailure::Other: cause = "无法写入文件（" + detail + "）。"; break;
  }
  std::string message = kSaveFailedBecause + cause + "\r\n";
  if (!advice.empty()) message += advice + "\r\n";
  // The old file is mentioned only if there was one; both endings say the score is still in the
  // window.
  return message + (oldFileKept ? "原来的文件没有改动，乐曲仍保留在窗口中。" : "乐曲仍保留在窗口中。");
}

}  // namespace lor
