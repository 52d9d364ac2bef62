#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lor {
namespace {

bool Fail(std::string* why, const std::string& what, int err) {
  if (why) *why = what + ": " + std::strerror(err);
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& target,
                     std::string_view bytes, std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path = target;
  if (fs::is_symlink(path, ec)) {
    path = fs::canonical(path, ec);
    if (ec) return Fail(why, target.string(), ec.value());
  }

  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) return Fail(why, path.string(), EISDIR);
    // rename would replace a file the user made read-only; refuse instead.
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      return Fail(why, path.string(), EACCES);
    }
  }

  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::string temp =
      (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(why, folder.string(), errno);

  int err = 0;
  // mkstemp makes the file private; give it the old file's mode, or the
  // mode a newly created file would get.
  mode_t mode = old.st_mode & 07777;
  if (!exists) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    err = errno;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return Fail(why, path.string(), err);
  }

  // Make the rename itself durable; a failure here no longer risks the data.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes,
                   std::string* why) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return Fail(why, path.string(), errno);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Fail(why, path.string(), EISDIR);
  }
  // Read straight into the string; a file that grows meanwhile is read on.
  std::size_t used = 0;
  bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2 + 65536);
    ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      bytes.clear();
      return Fail(why, path.string(), err);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(used);
  return true;
}

}  // namespace lor
