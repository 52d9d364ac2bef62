#include "platform/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SystemReasons.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryInfix = ".saving-";
constexpr std::size_t kTemporaryRandom = 6;  // the XXXXXX of mkostemp

bool Fail(std::string* why, WriteFailure* failure, const std::string& what, int err, WriteFailure kind) {
  if (why) *why = what + ": " + SystemReason(err);
  if (failure) *failure = kind;
  return false;
}

// The reason alone, for a reader that names the path itself.
int Unopened(std::string* reason, const std::string& what) {
  if (reason) *reason = what;
  return -1;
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

// The target's name in the temporary's: whole when the temporary's name
// stays within what the file system takes, else cut at a character's
// start, so that a file whose own name is near that limit can be saved.
std::string NameInTemporary(const fs::path& target) {
  std::string name = target.filename().string();
  const std::size_t room = NAME_MAX - 1 - kTemporaryInfix.size() - kTemporaryRandom;
  if (name.size() <= room) return name;
  std::size_t cut = room;
  // UTF-8 continuation bytes are 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  name.resize(cut);
  return name;
}

std::string TemporaryPrefix(const fs::path& target) {
  return "." + NameInTemporary(target) + std::string(kTemporaryInfix);
}

// "." + a target's name + ".saving-" + the random part; with a prefix,
// only the temporaries of that target.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() < kTemporaryRandom) return false;
  for (char c : name.substr(name.size() - kTemporaryRandom)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  const std::string_view front = name.substr(0, name.size() - kTemporaryRandom);
  if (!prefix.empty()) return front == prefix;
  return front.size() > 1 + kTemporaryInfix.size() && front.front() == '.' && front.ends_with(kTemporaryInfix);
}

// Removes the temporaries that killed saves left behind: of one target
// (prefix) or of any (empty prefix). A writer holds its temporary locked
// until it is renamed, so one that can be locked here belongs to nobody
// any more.
void RemoveStaleTemporaries(const fs::path& folder, std::string_view prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// Over a file-size limit the kernel sends SIGXFSZ, whose default action
// ends the process; ignored, the write fails with EFBIG like any other.
// Set on every write, so nothing that resets the signal can undo it.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

// Opens a plain file for reading; -1, with the reason in `why`, for
// anything else. A device could be read without end and opening a pipe
// waits for a writer, so the path is looked at before it is opened, and
// what was opened (without waiting) is looked at again, should the name
// have changed meanwhile.
// `reason` receives the reason alone, in the words of SystemReason.
int OpenPlainFile(const fs::path& path, struct stat& st, std::string* reason) {
  if (::stat(path.c_str(), &st) != 0) return Unopened(reason, SystemReason(errno));
  if (S_ISDIR(st.st_mode)) return Unopened(reason, SystemReason(EISDIR));
  if (!S_ISREG(st.st_mode)) return Unopened(reason, kReasonNotARegularFile);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Unopened(reason, SystemReason(errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Unopened(reason, kReasonNotARegularFile);
  }
  return fd;
}

bool ReadUpTo(const fs::path& path, std::uintmax_t maxBytes, std::string& bytes, std::string* why, bool* tooLarge) {
  bytes.clear();
  if (tooLarge) *tooLarge = false;
  struct stat st {};
  std::string reason;
  const int fd = OpenPlainFile(path, st, &reason);
  if (fd < 0) {
    if (why) *why = path.string() + ": " + reason;
    return false;
  }
  auto refuseLarge = [&] {
    ::close(fd);
    bytes.clear();
    if (tooLarge) *tooLarge = true;
    return Fail(why, nullptr, path.string(), EFBIG, WriteFailure::None);
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return refuseLarge();
  // Read straight into the string; a file that grows meanwhile is read on,
  // up to the limit.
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
      return Fail(why, nullptr, path.string(), err, WriteFailure::None);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
    if (used > maxBytes) return refuseLarge();
  }
  ::close(fd);
  bytes.resize(used);
  return true;
}

}  // namespace

WriteFailure WriteFailureOf(int error, bool creating) {
  switch (error) {
    case 0: return WriteFailure::None;
    case EACCES:
    case EPERM: return creating ? WriteFailure::FolderNotWritable : WriteFailure::ReadOnlyFile;
    case ENOENT:
    case ENOTDIR: return WriteFailure::FolderMissing;
    case EROFS: return WriteFailure::ReadOnlyDisk;
    case ENOSPC:
    case EDQUOT: return WriteFailure::DiskFull;
    case EFBIG: return WriteFailure::FileTooLarge;
    case EISDIR: return WriteFailure::NotAFile;
    case ENAMETOOLONG: return WriteFailure::NameTooLong;
    default: return WriteFailure::Other;
  }
}

bool WriteFileAtomic(const fs::path& target, std::string_view bytes, std::string* why, WriteFailure* failure) {
  IgnoreFileSizeSignal();
  if (failure) *failure = WriteFailure::None;
  std::error_code ec;
  fs::path path = target;
  if (fs::is_symlink(path, ec)) {
    path = fs::canonical(path, ec);
    if (ec) return Fail(why, failure, target.string(), ec.value(), WriteFailureOf(ec.value(), true));
  }

  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) return Fail(why, failure, path.string(), EISDIR, WriteFailure::NotAFile);
    // rename would replace a file the user made read-only; refuse instead.
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      return Fail(why, failure, path.string(), EACCES, WriteFailure::ReadOnlyFile);
    }
  }

  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = TemporaryPrefix(path);
  RemoveStaleTemporaries(folder, prefix);
  std::string temp;
  int fd = -1;
  for (;;) {
    temp = (folder / (prefix + std::string(kTemporaryRandom, 'X'))).string();
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Fail(why, failure, path.string(), errno, WriteFailureOf(errno, true));
    // Held until the rename: a locked temporary is a save in progress.
    ::flock(fd, LOCK_EX);
    // Another save of the same file may have taken the new temporary, not
    // yet locked, for a stale one; then make another.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_nlink > 0) break;
    ::close(fd);
  }

  int err = 0;
  bool creating = false;
  // mkostemp makes the file private; give it the old file's mode, or the
  // mode a newly created file would get.
  mode_t mode = old.st_mode & 07777;
  if (!exists) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    creating = true;
  }
  if (err != 0) {
    ::unlink(temp.c_str());
    ::close(fd);
    return Fail(why, failure, path.string(), err, WriteFailureOf(err, creating));
  }
  // The data reached the disk before the rename; closing cannot lose it.
  ::close(fd);

  // Make the rename itself durable; a failure here no longer risks the data.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void RemoveStaleSaveTemporaries(const fs::path& folder) { RemoveStaleTemporaries(folder, {}); }

bool OpensAsPlainFile(const fs::path& path) {
  struct stat st {};
  const int fd = OpenPlainFile(path, st, nullptr);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::string UnreadableReason(const fs::path& path) {
  struct stat st {};
  std::string reason;
  const int fd = OpenPlainFile(path, st, &reason);
  if (fd >= 0) ::close(fd);
  return reason;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string* why) {
  return ReadUpTo(path, std::numeric_limits<std::uintmax_t>::max(), bytes, why, nullptr);
}

bool ReadWholeFileUpTo(const fs::path& path, std::uintmax_t maxBytes, std::string& bytes, bool& tooLarge,
                       std::string* why) {
  return ReadUpTo(path, maxBytes, bytes, why, &tooLarge);
}

}  // namespace lor
