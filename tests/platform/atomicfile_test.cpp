#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lor_atomic_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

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

  fs::path dir_;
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
  bool ok = WriteFileAtomic(target, std::string(100000, 'y'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(Read(target), "old");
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
