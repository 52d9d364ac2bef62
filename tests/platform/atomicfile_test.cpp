#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  std::string Read(const fs::path& p) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(p, bytes));
    return bytes;
  }
  // Only the named files remain: no temporary file was left behind.
  std::size_t FileCount() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  const test::TempFolder folder_{"lor_atomic"};
  const fs::path dir_ = folder_.path();
};

TEST_F(AtomicFile, WritesAndReplacesKeepingTheMode) {
  fs::path target = dir_ / "song.mjp";
  ASSERT_TRUE(WriteFileAtomic(target, "first"));
  EXPECT_EQ(Read(target), "first");
  ::chmod(target.c_str(), 0640);

  std::string big(200000, 'x');
  ASSERT_TRUE(WriteFileAtomic(target, big));
  EXPECT_EQ(Read(target), big);
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFile, FailuresLeaveTheOldFileWhole) {
  fs::path target = dir_ / "song.mjp";
  ASSERT_TRUE(WriteFileAtomic(target, "old"));

  std::string why;
  EXPECT_FALSE(WriteFileAtomic(dir_ / "missing" / "a.mjp", "x", &why));
  EXPECT_FALSE(why.empty());

  fs::create_directory(dir_ / "folder.mjp");
  EXPECT_FALSE(WriteFileAtomic(dir_ / "folder.mjp", "x"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.mjp"));

  ::chmod(target.c_str(), 0444);
  EXPECT_FALSE(WriteFileAtomic(target, "new", &why));
  EXPECT_EQ(Read(target), "old");
  ::chmod(target.c_str(), 0644);
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(AtomicFile, FullDiskKeepsTheOldFileAndRemovesTheTemporary) {
  fs::path target = dir_ / "song.mjp";
  ASSERT_TRUE(WriteFileAtomic(target, "old"));

  // A file-size limit makes write() fail the way a full disk does.
  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  WriteFailure failure = WriteFailure::None;
  bool ok = WriteFileAtomic(target, std::string(100000, 'y'), nullptr, &failure);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(failure, WriteFailure::FileTooLarge);
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(FileCount(), 1u);
}

// In a process that has not touched SIGXFSZ, a write past the file-size
// limit fails like a full disk instead of ending the process.
TEST_F(AtomicFile, FileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  const fs::path target = dir_ / "song.mjp";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    struct rlimit small {};
    ::getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    WriteFailure failure = WriteFailure::None;
    const bool ok = WriteFileAtomic(target, std::string(100000, 'y'), nullptr, &failure);
    ::_exit(!ok && failure == WriteFailure::FileTooLarge ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileCount(), 0u);
}

// A save killed midway leaves its temporary file; the next save of the same
// file removes it.
TEST_F(AtomicFile, SaveAfterAKilledSaveLeavesNoTemporary) {
  const fs::path target = dir_ / "song.mjp";
  ASSERT_TRUE(WriteFileAtomic(target, "old"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WriteFileAtomic(target, std::string(std::size_t{64} << 20, 'y'));
    ::_exit(0);
  }
  // Kill the writer once its temporary file exists.
  bool caught = false;
  for (int i = 0; i < 40000 && !caught; ++i) {
    caught = FileCount() > 1;
    if (!caught) ::usleep(250);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_TRUE(caught) << "the writer was not seen at work";
  ASSERT_EQ(FileCount(), 2u) << "the killed save left its temporary file";
  EXPECT_EQ(Read(target), "old");

  ASSERT_TRUE(WriteFileAtomic(target, "new"));
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(FileCount(), 1u);
}

// Only unlocked temporaries of this very file are taken for stale: one that
// another writer holds, those of other files and look-alikes stay.
TEST_F(AtomicFile, StaleTemporariesAreRemovedOnlyWhenTheyAreOurs) {
  const fs::path target = dir_ / "song.mjp";
  auto make = [this](const std::string& name) {
    EXPECT_TRUE(WriteFileAtomic(dir_ / name, "partial"));
    return dir_ / name;
  };
  const fs::path stale = make(".song.mjp.saving-a1B2c3");
  const fs::path busy = make(".song.mjp.saving-zz9999");
  const fs::path others[] = {make(".other.mjp.saving-a1B2c3"), make(".song.mjp.saving-notes.txt"),
                             make(".song.mjp.saving-abc12"), make(".song.mjp.a1B2c3"), make("song.mjp.saving-a1B2c3")};
  const int held = ::open(busy.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(WriteFileAtomic(target, "score"));
  ::close(held);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(busy));
  for (const fs::path& other : others) EXPECT_TRUE(fs::exists(other)) << other;
}

// At start every temporary in the program's folder that no writer holds is
// stale, whatever file it was for; a held one and look-alikes stay.
TEST_F(AtomicFile, StaleTemporariesOfEveryFileGoButHeldOnesStay) {
  auto make = [this](const std::string& name) {
    EXPECT_TRUE(WriteFileAtomic(dir_ / name, "partial"));
    return dir_ / name;
  };
  const fs::path stale[] = {make(".song.mjp.saving-a1B2c3"), make(".rira.ini.saving-000000"),
                            make(".temp.mus.saving-ZZZZZZ")};
  const fs::path busy = make(".zdy3.saving-zz9999");
  const fs::path others[] = {make(".song.mjp.saving-notes.txt"), make(".song.mjp.saving-abc12"),
                             make("song.mjp.saving-a1B2c3"), make(".saving-a1B2c3"), make("rira.ini")};
  fs::create_directory(dir_ / ".folder.saving-a1B2c3");
  const int held = ::open(busy.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  RemoveStaleSaveTemporaries(dir_);
  ::close(held);
  for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(busy));
  for (const fs::path& other : others) EXPECT_TRUE(fs::exists(other)) << other;
  EXPECT_TRUE(fs::is_directory(dir_ / ".folder.saving-a1B2c3"));
}

TEST_F(AtomicFile, FailuresNameTheirKind) {
  const fs::path target = dir_ / "song.mjp";
  ASSERT_TRUE(WriteFileAtomic(target, "old"));
  fs::create_directory(dir_ / "folder.mjp");
  ::chmod(target.c_str(), 0444);
  const struct {
    fs::path path;
    WriteFailure kind;
  } cases[] = {
      {target, WriteFailure::ReadOnlyFile},
      {dir_ / "missing" / "a.mjp", WriteFailure::FolderMissing},
      {dir_ / "folder.mjp", WriteFailure::NotAFile},
  };
  for (const auto& c : cases) {
    WriteFailure failure = WriteFailure::None;
    EXPECT_FALSE(WriteFileAtomic(c.path, "x", nullptr, &failure)) << c.path;
    EXPECT_EQ(failure, c.kind) << c.path;
  }
  ::chmod(target.c_str(), 0644);

  // The errors of creating, writing and renaming that no test folder gives
  // (a root user writes into read-only folders).
  EXPECT_EQ(WriteFailureOf(EACCES, true), WriteFailure::FolderNotWritable);
  EXPECT_EQ(WriteFailureOf(EACCES, false), WriteFailure::ReadOnlyFile);
  EXPECT_EQ(WriteFailureOf(EPERM, true), WriteFailure::FolderNotWritable);
  EXPECT_EQ(WriteFailureOf(EROFS, true), WriteFailure::ReadOnlyDisk);
  EXPECT_EQ(WriteFailureOf(ENOSPC, false), WriteFailure::DiskFull);
  EXPECT_EQ(WriteFailureOf(EDQUOT, false), WriteFailure::DiskFull);
  EXPECT_EQ(WriteFailureOf(EFBIG, false), WriteFailure::FileTooLarge);
  EXPECT_EQ(WriteFailureOf(EIO, false), WriteFailure::Other);
}

// A file whose name is near the file system's limit of 255 bytes saves
// under its own name: its temporary's name is cut short, at a character's
// start. A name past the limit fails as a name too long, naming the file.
TEST_F(AtomicFile, NamesNearTheLimitSaveAndNamesPastItSayTheyAreTooLong) {
  std::string chinese;  // 82 characters of three bytes
  for (int i = 0; i < 82; ++i) chinese += "曲";
  const std::string mixed = "x" + chinese + ".mjp";  // 251 bytes
  const std::string names[] = {std::string(241, 'a') + ".mjp", std::string(251, 'b') + ".mjp", mixed,
                               std::string(255, 'c')};
  for (const std::string& name : names) {
    SCOPED_TRACE(std::to_string(name.size()) + " bytes");
    const fs::path target = dir_ / name;
    std::string why;
    ASSERT_TRUE(WriteFileAtomic(target, "first", &why)) << why;
    ASSERT_TRUE(WriteFileAtomic(target, "second", &why)) << why;
    EXPECT_EQ(Read(target), "second");
    EXPECT_EQ(FileCount(), 1u) << "no temporary left";
    fs::remove(target);
  }

  // The cut name ends before the character that would not fit whole: a
  // temporary that a killed save of the file left is known as its own.
  const fs::path target = dir_ / mixed;
  ASSERT_TRUE(WriteFileAtomic(target, "old"));
  const std::string left = "." + mixed.substr(0, 1 + 79 * 3) + ".saving-a1B2c3";
  ASSERT_TRUE(WriteFileAtomic(dir_ / left, "partial"));
  ASSERT_TRUE(WriteFileAtomic(target, "new"));
  EXPECT_FALSE(fs::exists(dir_ / left));

  const fs::path tooLong = dir_ / std::string(256, 'd');
  std::string why;
  WriteFailure failure = WriteFailure::None;
  EXPECT_FALSE(WriteFileAtomic(tooLong, "x", &why, &failure));
  EXPECT_EQ(failure, WriteFailure::NameTooLong);
  EXPECT_NE(why.find(tooLong.string()), std::string::npos) << "the file is named, not its folder: " << why;
  EXPECT_NE(why.find("文件名太长"), std::string::npos) << why;
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFile, FollowsSymbolicLinks) {
  fs::path real = dir_ / "real.mjp";
  fs::path link = dir_ / "link.mjp";
  ASSERT_TRUE(WriteFileAtomic(real, "old"));
  fs::create_symlink(real, link);
  ASSERT_TRUE(WriteFileAtomic(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(real), "new");
}

TEST_F(AtomicFile, ReadingUpToALimitRefusesLargerFiles) {
  const fs::path small = dir_ / "small.ini";
  const fs::path large = dir_ / "large.ini";
  ASSERT_TRUE(WriteFileAtomic(small, std::string(100, 's')));
  ASSERT_TRUE(WriteFileAtomic(large, std::string(101, 'l')));
  std::string bytes;
  bool tooLarge = true;
  EXPECT_TRUE(ReadWholeFileUpTo(small, 100, bytes, tooLarge));
  EXPECT_EQ(bytes, std::string(100, 's'));
  EXPECT_FALSE(tooLarge);
  EXPECT_FALSE(ReadWholeFileUpTo(large, 100, bytes, tooLarge));
  EXPECT_TRUE(tooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(ReadWholeFileUpTo(dir_ / "none.ini", 100, bytes, tooLarge));
  EXPECT_FALSE(tooLarge);
}

// A name that is no plain file (a pipe, a device, a link to either, a
// folder) is refused at once by every reader: a pipe is not waited on, a
// device is not read without end. The alarm ends the test should a reader
// wait after all.
TEST_F(AtomicFile, ReadersRefuseWhatIsNoPlainFileWithoutWaiting) {
  const fs::path pipe = dir_ / "pipe.mjp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink(pipe, dir_ / "to_pipe.mjp");
  fs::create_symlink("/dev/zero", dir_ / "to_zero.mjp");
  fs::create_directory(dir_ / "folder.mjp");
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {pipe, "不是普通文件"},
      {dir_ / "to_pipe.mjp", "不是普通文件"},
      {dir_ / "to_zero.mjp", "不是普通文件"},
      {"/dev/null", "不是普通文件"},
      {dir_ / "folder.mjp", "文件夹"},
      {dir_ / "missing.mjp", "不存在"},
  };
  ::alarm(60);
  for (const auto& c : cases) {
    std::string bytes = "stale";
    std::string why;
    bool tooLarge = true;
    EXPECT_FALSE(ReadWholeFileUpTo(c.path, 1 << 20, bytes, tooLarge, &why)) << c.path;
    EXPECT_FALSE(tooLarge) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
    EXPECT_NE(why.find(c.path.string()), std::string::npos) << why;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_FALSE(ReadWholeFile(c.path, bytes)) << c.path;
    EXPECT_FALSE(OpensAsPlainFile(c.path)) << c.path;
  }
  ::alarm(0);
  const fs::path plain = dir_ / "plain.mjp";
  ASSERT_TRUE(WriteFileAtomic(plain, "x"));
  fs::create_symlink(plain, dir_ / "to_plain.mjp");
  EXPECT_EQ(Read(dir_ / "to_plain.mjp"), "x") << "a link to a plain file is read";
  EXPECT_TRUE(OpensAsPlainFile(dir_ / "to_plain.mjp"));
}

// The reasons of failed writes are the system's, in the program's words.
TEST_F(AtomicFile, FailedWritesGiveTheSystemsReasonInChinese) {
  fs::create_directory(dir_ / "folder.mjp");
  std::string why;
  EXPECT_FALSE(WriteFileAtomic(dir_ / "missing" / "a.mjp", "x", &why));
  EXPECT_NE(why.find("文件或文件夹不存在"), std::string::npos) << why;
  EXPECT_FALSE(WriteFileAtomic(dir_ / "folder.mjp", "x", &why));
  EXPECT_NE(why.find("文件夹"), std::string::npos) << why;
  EXPECT_EQ(why.find("directory"), std::string::npos) << why;
}

TEST_F(AtomicFile, ReadingAMissingFileFails) {
  std::string bytes = "stale";
  std::string why;
  EXPECT_FALSE(ReadWholeFile(dir_ / "none.mjp", bytes, &why));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(ReadWholeFile(dir_, bytes));
}

}  // namespace
}  // namespace lor
