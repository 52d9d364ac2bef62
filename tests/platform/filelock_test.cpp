// The lock each running copy of the program holds on its place: one holder
// at a time, in this process or another; gone with a killed holder; not
// kept by a program this one starts.
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileLock.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

class FileLockTest : public ::testing::Test {
 protected:
  fs::path Lock() const { return folder_ / "temp.lock"; }

  const test::TempFolder scratch_{"lor_filelock"};
  const fs::path folder_ = scratch_.path();
};

TEST_F(FileLockTest, OneHolderAtATimeAlsoWithinOneProcess) {
  FileLock first, second;
  ASSERT_EQ(first.TryLock(Lock()), FileLock::Result::Taken);
  EXPECT_TRUE(fs::exists(Lock())) << "made when missing";
  EXPECT_EQ(second.TryLock(Lock()), FileLock::Result::HeldElsewhere);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.TryLock(Lock()), FileLock::Result::Taken);
  EXPECT_EQ(first.TryLock(folder_ / "no" / "such" / "folder.lock"), FileLock::Result::Unavailable);
}

// A holder killed with SIGKILL leaves the lock free; a program started by
// the holder (as Lornum starts Lorstaff) does not keep it after the holder
// gave it up.
TEST_F(FileLockTest, AKilledHolderLeavesItFreeAndAStartedProgramDoesNotKeepIt) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    FileLock lock;
    const char taken = lock.TryLock(Lock()) == FileLock::Result::Taken ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ASSERT_EQ(taken, 'y');
  FileLock lock;
  EXPECT_EQ(lock.TryLock(Lock()), FileLock::Result::HeldElsewhere);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(lock.TryLock(Lock()), FileLock::Result::Taken);

  // The pipe closes in the child when it has started the program.
  int startedPipe[2];
  ASSERT_EQ(::pipe2(startedPipe, O_CLOEXEC), 0);
  const pid_t started = ::fork();
  if (started == 0) {
    ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(startedPipe[1]);
  char none = 0;
  ASSERT_EQ(::read(startedPipe[0], &none, 1), 0);
  ::close(startedPipe[0]);
  lock.Release();
  FileLock again;
  EXPECT_EQ(again.TryLock(Lock()), FileLock::Result::Taken) << "the started program holds no lock";
  ::kill(started, SIGKILL);
  ::waitpid(started, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace lor
