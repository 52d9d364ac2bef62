// The test program's own write(): it takes the place of the C library's
// for the whole program, so the program's file writers reach it without
// knowing of any test. Unarmed, it is the plain system call.
#include "tests/platform/KillDuringWrite.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Plain storage, no constructors: write() may run before static
// initialisation or after the program's end.
char gPathPart[256];
volatile bool gArmed = false;

bool WritesToArmedPath(int fd) {
  char link[32];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = ::readlink(link, path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  return std::strstr(path, gPathPart) != nullptr;
}

ssize_t SystemWrite(int fd, const void* bytes, size_t count) {
  return static_cast<ssize_t>(::syscall(SYS_write, fd, bytes, count));
}

}  // namespace

namespace lor::test {

void KillDuringNextWriteTo(std::string_view pathPart) {
  const std::size_t length = std::min(pathPart.size(), sizeof gPathPart - 1);
  std::memcpy(gPathPart, pathPart.data(), length);
  gPathPart[length] = '\0';
  gArmed = true;
}

}  // namespace lor::test

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  if (gArmed && count > 1 && WritesToArmedPath(fd)) {
    gArmed = false;
    SystemWrite(fd, bytes, count / 2);
    ::kill(::getpid(), SIGKILL);
  }
  return SystemWrite(fd, bytes, count);
}
