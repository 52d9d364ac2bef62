#include "core/SideFile.h"

#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"

namespace lor {

bool ReadSideFile(const std::filesystem::path& path, std::string& bytes) {
  bool tooLarge = false;
  if (ReadWholeFileUpTo(path, kMaxSideFileBytes, bytes, tooLarge)) return true;
  if (tooLarge) {
    MsgBox("文件 " + path.string() + " 太大，不是本程序保存的文件（可能已损坏），没有读入；程序按预定设置运行。",
           vbOKOnly | vbExclamation);
  }
  return false;
}

}  // namespace lor
