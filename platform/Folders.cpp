/*
 * Picks each folder from its LOR_ environment variable first, then falls back: data to the XDG
 * folder, HOME or the temporary folder, shipped files to the executable's folder, fonts to `fonts`
 * below that.
 */
#include "platform/Folders.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace lor {

static fs::path FromEnv(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty text counts as unset.
  return (v && *v) ? fs::path(v) : fs::path();
}

fs::path UserDataFolder(const char* name) {
  fs::path dir = FromEnv("LOR_DATA_DIR");
  if (dir.empty()) {
    fs::path base = FromEnv("XDG_DATA_HOME");
    if (base.empty()) {
      fs::path home = FromEnv("HOME");
      base = home.empty() ? fs::temp_directory_path() : home / ".local" / "share";
    }
    dir = base / name;
  }
  std::error_code ec;
  // With `ec` a file-system failure does not throw; the path is returned all the same.
  fs::create_directories(dir, ec);
  return dir;
}

static fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path InstallFolder() {
  fs::path dir = FromEnv("LOR_INSTALL_DIR");
  return dir.empty() ? ExecutableFolder() : dir;
}

fs::path FontFolder() {
  fs::path dir = FromEnv("LOR_FONT_DIR");
  return dir.empty() ? InstallFolder() / "fonts" : dir;
}

}  // namespace lor
