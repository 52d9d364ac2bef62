#pragma once
// An exclusive lock on a file, held while its holder keeps it: the system
// drops it when the holding process ends in any way, a crash or a kill
// included, so a lock that can be taken belongs to no running process. A
// second holder in the same process is refused as one in another is.
#include <filesystem>

namespace lor {

class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  ~FileLock() { Release(); }

  enum class Result {
    Taken,
    HeldElsewhere,  // another holder has it
    Unavailable,    // the file cannot be opened or created
  };
  // Takes the lock of `path`, creating the file when it is missing, without
  // waiting. A lock held before is released first. Programs started from
  // this one do not inherit it.
  Result TryLock(const std::filesystem::path& path);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace lor
