// Registration of the score file types with the desktop: a desktop entry
// and a MIME type in the user's data folder, and a marker in the user's
// config folder so that it runs once per user.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/SideFile.h"
#include "core/Startup.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/ItemFile.h"
#include "platform/SystemReasons.h"

extern char** environ;

namespace lor {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarkerName = "icon2005j.mus";
constexpr const char* kDesktopName = "lornum.desktop";
constexpr const char* kMimeName = "lornum.xml";
constexpr const char* kMimeType = "application/x-lornum-score";
constexpr const char* kTypeDescription = "Lorvane2005简谱版文件";

fs::path XdgFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value != nullptr && *value == '/') return value;
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "") / fallback;
}

// A run with its own data folder (LOR_DATA_DIR, as tests use) keeps the
// registration inside it instead of touching the user's desktop.
const char* IsolatedDataFolder() {
  const char* value = std::getenv("LOR_DATA_DIR");
  return value != nullptr && *value != '\0' ? value : nullptr;
}

fs::path ConfigFolder() {
  if (const char* isolated = IsolatedDataFolder()) return fs::path(isolated) / "config" / "lornum";
  return XdgFolder("XDG_CONFIG_HOME", ".config") / "lornum";
}

fs::path DataFolder() {
  if (const char* isolated = IsolatedDataFolder()) return fs::path(isolated) / "share";
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string DesktopEntry(const fs::path& executable) {
  return std::string("[Desktop Entry]\n") + "Type=Application\n" + "Name=Lornum\n" + "Comment=" +
         kTypeDescription + "\n" + "Exec=" + DesktopExecLine(executable) + "\n" + "MimeType=" + kMimeType +
         ";\n" + "Terminal=false\n" + "Categories=AudioVideo;Audio;\n";
}

std::string MimePackage() {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n" + "  <mime-type type=\"" +
         kMimeType + "\">\n" + "    <comment>" + kTypeDescription + "</comment>\n" +
         "    <glob pattern=\"*.mjp\"/>\n" + "    <glob pattern=\"*.mus\"/>\n" + "    <glob pattern=\"*.mjw\"/>\n" +
         "  </mime-type>\n" + "</mime-info>\n";
}

bool WriteInto(const fs::path& file, const std::string& bytes, std::string* why) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    if (why != nullptr) *why = file.parent_path().string() + ": " + SystemReason(ec);
    return false;
  }
  std::string reason;
  if (WriteFileAtomic(file, bytes, &reason)) return true;
  if (why != nullptr) *why = file.string() + ": " + reason;
  return false;
}

// Refreshes the desktop's caches when its tools are installed; without
// them the files take effect at the desktop's next scan.
void RunQuietly(const char* tool, const fs::path& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  const std::string dir = folder.string();
  char* argv[] = {const_cast<char*>(tool), const_cast<char*>(dir.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, tool, &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

std::string DesktopExecLine(const fs::path& executable) {
  // Inside the quotes ", `, $ and \ take a backslash; then the value's own
  // escaping doubles every backslash, and % is written as %%.
  std::string quoted = "\"";
  for (const char ch : executable.string()) {
    if (ch == '"' || ch == '`' || ch == '$' || ch == '\\') quoted += '\\';
    quoted += ch;
  }
  quoted += '"';
  std::string value;
  for (const char ch : quoted) {
    if (ch == '\\') value += "\\\\";
    else if (ch == '%') value += "%%";
    else value += ch;
  }
  return value + " %f";
}

bool RegisterFileType(const fs::path& executable, std::string* why) {
  const std::string path = executable.string();
  if (path.find_first_of("\n\r") != std::string::npos) {
    if (why != nullptr) *why = "程序路径中有换行符";
    return false;
  }
  const fs::path data = DataFolder();
  if (!WriteInto(data / "mime" / "packages" / kMimeName, MimePackage(), why)) return false;
  if (!WriteInto(data / "applications" / kDesktopName, DesktopEntry(executable), why)) return false;
  RunQuietly("update-mime-database", data / "mime");
  RunQuietly("update-desktop-database", data / "applications");
  return true;
}

void EnsureFileTypeRegistered(const fs::path& executable) {
  const fs::path marker = ConfigFolder() / kMarkerName;
  const std::string folder = executable.parent_path().string();
  std::string bytes;
  // A marker naming another folder means the program moved: the desktop
  // entry must point at the new place.
  bool tooLarge = false;
  if (ReadWholeFileUpTo(marker, kMaxSideFileBytes, bytes, tooLarge) && ItemReader(bytes).Str() == folder) return;
  std::string why;
  if (!RegisterFileType(executable, &why)) {
    MsgBox("无法注册乐谱文件类型（" + why + "），双击乐谱文件将不能打开本程序。");
    return;
  }
  ItemWriter w;
  w.Str(folder);
  w.EndLine();
  // Without the marker the registration simply runs again next time.
  WriteInto(marker, w.Bytes(), nullptr);
}

}  // namespace lor
