/*
 * Remembers, for the life of the process, a hash of each score file's bytes under its resolved
 * path, and compares it with the file on disk when asked. It also peeks at a file's version tag.
 */
#include "core/ScoreFileOnDisk.h"

#include <filesystem>
#include <functional>
#include <map>
#include <system_error>

#include "core/ScoreFile.h"
#include "core/ScoreFileRecords.h"
#include "platform/AtomicFile.h"
#include "platform/ItemFile.h"

namespace lor {

namespace {

namespace fs = std::filesystem;

// One entry per file, whatever name it was reached by.
std::string Key(const std::string& path) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(path, ec);
  // A path that cannot be resolved serves as its own key.
  return ec ? path : resolved.string();
}

std::map<std::string, std::size_t>& Remembered() {
  static std::map<std::string, std::size_t> files;
  return files;
}

}  // namespace

// std::hash promises equal results only within one run, so a fingerprint must not be stored for a
// later one.
std::size_t ScoreFileFingerprint(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

void RememberScoreFileOnDisk(const std::string& path, std::size_t fingerprint) {
  Remembered()[Key(path)] = fingerprint;
}

bool ScoreFileChangedOnDisk(const std::string& path) {
  const auto known = Remembered().find(Key(path));
  if (known == Remembered().end()) return false;
  std::error_code ec;
  // Only a definite absence counts as gone; if the test itself fails, the read below decides.
  if (!fs::exists(path, ec) && !ec) return false;
  std::string bytes;
  bool tooLarge = false;
  if (!ReadWholeFileUpTo(path, kMaxScoreFileBytes, bytes, tooLarge)) return true;
  return ScoreFileFingerprint(bytes) != known->second;
}

bool SaveShutsOutTheStaffEdition(const std::string& path) {
  if (std::string_view(ScoreFileTag()) == kStaffScoreFileTag) return false;
  std::string bytes;
  std::string why;
  // A missing or unreadable file has no tag to compare, so the answer is false.
  if (!ReadScoreFileBytes(path, bytes, why)) return false;
  ItemReader items(std::move(bytes));
  return items.Str() == kStaffScoreFileTag && !items.Failed();
}

}  // namespace lor
