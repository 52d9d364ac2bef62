/*
 * Loads small settings files under a size cap, hands out their items one by one, and tells the
 * user of damage or a failed save. Next draws its text through NextText, so both share one reader
 * position and stop flag. The report functions only show messages and restore no values
 * themselves.
 */
#include "core/SideFile.h"

#include <cmath>
#include <limits>
#include <set>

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

bool SideFileNumbers::NextText(std::string& text) {
  if (stopped_) return false;
  text = r_.Str();
  return !r_.Failed();
}

bool SideFileNumbers::Next(double& value) {
  std::string text;
  if (!NextText(text)) return false;
  if (!ParseItemNumber(text, value)) {
    // This call still returns true with NaN, so the caller sees one bad item; the next call
    // returns false.
    stopped_ = true;
    value = std::numeric_limits<double>::quiet_NaN();
  } else if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
    // The negated test also catches NaN; 1e39 exceeds a float's maximum of about 3.4e38, yet
    // reading goes on.
    value = std::numeric_limits<double>::quiet_NaN();
  }
  return true;
}

void ReportSideFileValuesOutOfRange(const std::filesystem::path& path, int count) {
  MsgBox("设置文件 " + path.string() + " 中有 " + std::to_string(count) +
             " 项设置超出范围（文件可能已损坏），这些设置已恢复为预定值。",
         vbOKOnly | vbExclamation);
}

void ReportSideFileShort(const std::filesystem::path& path, int missing, int outOfRange) {
  std::string text = "设置文件 " + path.string() + " 不完整（文件可能已损坏），缺少的 " + std::to_string(missing) +
                     " 项设置已恢复为预定值。";
  if (outOfRange > 0) text += "另有 " + std::to_string(outOfRange) + " 项设置超出范围，也已恢复为预定值。";
  MsgBox(text, vbOKOnly | vbExclamation);
}

bool ReportSideFileSave(const std::filesystem::path& path, bool saved, const std::string& why) {
  static std::set<std::filesystem::path> failuresTold;
  if (saved) {
    failuresTold.erase(path);
  } else if (failuresTold.insert(path).second) {
    // Reached only when insert found the path new to the set, so repeated failures stay silent.
    MsgBox("设置文件没有保存：" + why + "\r\n这次改动的设置在下次启动时不再有效。", vbOKOnly | vbExclamation);
  }
  return saved;
}

}  // namespace lor
