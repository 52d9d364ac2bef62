// Where the tests leave what they drew, for a person to look at:
// LOR_SCREENSHOT_DIR when set, else the build folder's "screenshots".
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace lor::test {

inline std::filesystem::path ScreenshotFolder() {
  const char* set = std::getenv("LOR_SCREENSHOT_DIR");
  return (set != nullptr && *set != '\0') ? std::filesystem::path(set)
                                          : std::filesystem::path(LOR_BINARY_DIR) / "screenshots";
}

// The screenshot folder made when missing; empty when it cannot be made
// or written (a user who may only read the build folder): the tests then
// keep no pictures there, and check what they drew all the same.
inline std::filesystem::path WritableScreenshotFolder() {
  const std::filesystem::path folder = ScreenshotFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return !ec && ::access(folder.c_str(), W_OK | X_OK) == 0 ? folder : std::filesystem::path();
}

// A copy of the file `drawn` (a picture, a saved score, an export) kept
// as `name` in the screenshot folder, when it can be. Copied under a name
// of its own, then renamed, so that tests running side by side leave whole
// files.
inline void KeepInScreenshotFolder(const std::filesystem::path& drawn, const std::string& name) {
  const std::filesystem::path folder = WritableScreenshotFolder();
  if (folder.empty()) return;
  const std::filesystem::path partial = folder / ("." + name + "." + std::to_string(::getpid()));
  std::error_code ec;
  if (std::filesystem::copy_file(drawn, partial, std::filesystem::copy_options::overwrite_existing, ec))
    std::filesystem::rename(partial, folder / name, ec);
  if (ec) std::filesystem::remove(partial, ec);
}

}  // namespace lor::test
