// Root opens every file whatever its mode: it holds the capabilities that
// override the file modes. A program started without them (taken out of
// its bounding and inheritable sets, so that its exec does not give them
// back) is refused a file of mode 000 as any other user is, root or not.
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lor::test {

// Between fork and exec (system calls only): gives up for good the power
// to open files whatever their modes, where the process holds it. False
// when the process may not give it up.
inline bool GiveUpFileModeOverride() {
  if (::geteuid() != 0) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  data[0].inheritable = 0;
  data[1].inheritable = 0;
  if (::syscall(SYS_capset, &header, data) != 0) return false;
  return ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 &&
         ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0;
}

// Whether a program started here can be held to the file modes: tried in a
// child of its own.
inline bool FileModesCanBindPrograms() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(GiveUpFileModeOverride() ? 0 : 1);
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace lor::test
