// Copies of Lornum, and of Lorstaff, running at once in real windows on an
// X server that xvfb-run starts, as a user runs them: each opens a score of
// its own, and each keeps its own safety copy. The second copy, started
// beside the first, is told of no crash. The first copy is killed (kill
// -9), its score's file gone, so its work is in its safety copy alone; the
// next start offers that work, not the living copy's, and takes the killed
// copy's place. A copy killed before its first safety copy leaves nothing
// to offer, and a lock file no copy can open is passed over. Screenshots
// of each stage go to the screenshot folder.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/qt/QtApplication.h"
#include "tests/mainwin/ProgramWindows.h"
#include "tests/mainwin/RealWindow.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

std::string Bytes(const fs::path& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

// A score of the staff program (which both programs read) titled `title`
// in place of its "小夜曲" (in the file's code page): a safety copy of it
// holds that title, and the page shows it.
void WriteScoreTitled(const fs::path& path, const std::string& title) {
  std::string bytes = Bytes(fs::path(LOR_SOURCE_DIR) / "tests" / "core" / "fixtures" / "staff_score.mus");
  const std::string fixtureTitle = ",\"\xD0\xA1\xD2\xB9\xC7\xFA\",";
  const std::size_t at = bytes.find(fixtureTitle);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, fixtureTitle.size(), ",\"" + title + "\",");
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
}

bool HoldsScoreTitled(const fs::path& copy, const std::string& title) {
  return Bytes(copy).find(",\"" + title + "\",") != std::string::npos;
}

// The file's identity: a save renames a new file over the old one.
ino_t Inode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The copies side by side, as the screenshots show them.
const QRect kLeftHalf(0, 0, 800, 1000), kRightHalf(800, 0, 800, 1000);

struct Edition {
  const char* program;
  const char* title;  // the main window's and its message boxes' title
  const char* extension;
  const char* shots;
};

class RunningCopies : public ::testing::TestWithParam<Edition> {
 protected:
  void SetUp() override {
    EnsureApplication();
  }

  // A copy of the program as the desktop starts it, in the test's home;
  // its timer writes the safety copy every 20 ticks (about a second), or
  // at the program's own pace (some two minutes) when `soon` is false.
  std::unique_ptr<test::ProgramWindows> Start(const std::string& name, const std::vector<std::string>& arguments,
                                              bool soon = true, bool modesBindIt = false) {
    std::vector<std::string> environment{"HOME=" + home_.string(), "XDG_DATA_HOME=" + (home_ / "data").string(),
                                         "XDG_CONFIG_HOME=" + (home_ / "config").string(), "LOR_DATA_DIR=",
                                         "LOR_FONT_DIR=" + std::string(LOR_BINARY_DIR) + "/fonts",
                                         std::string("LOR_SAFETY_COPY_TICKS=") + (soon ? "20" : "")};
    return std::make_unique<test::ProgramWindows>(GetParam().program, arguments, home_ / name, environment, modesBindIt);
  }
  // What the start shows once its window is up: the box offering a safety
  // copy ("offered"), or the new-score wizard ("wizard").
  std::string StartShows(test::ProgramWindows& copy, std::string& box) {
    std::string shown;
    const bool started = QTest::qWaitFor(
        [&] {
          const std::vector<std::string> windows = copy.Windows();
          for (const std::string& w : windows) {
            if (windows.size() == 2 && copy.Title(w) == GetParam().title && copy.Geometry(w).width() < 1000) box = w;
          }
          if (!box.empty()) shown = "offered";
          else if (!copy.WindowTitled("Lorvane向导").empty()) shown = "wizard";
          return !shown.empty();
        },
        30000);
    return started ? shown : "nothing";
  }
  // Ends the copy as the user does, with "退出系统", the last item of the
  // first menu.
  void EndNormally(test::ProgramWindows& copy, const std::string& window) {
    const QRect where = copy.Geometry(window);
    copy.Focus(window);
    copy.Click(where.x() + 25, where.y() + 10);
    QTest::qWait(500);
    copy.Keys("Up Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !copy.Running(); }, 15000)) << "the copy ended";
  }
  fs::path Folder() const { return home_ / "data" / GetParam().program; }
  fs::path Score(const char* name) const { return home_ / (std::string(name) + GetParam().extension); }
  std::string ScoreWindowTitle(const char* name) const {
    return std::string(name) + GetParam().extension + " - " + GetParam().title;
  }

  const test::TempFolder scratch_{"lor_running_copies_" + std::string(GetParam().program)};
  const fs::path home_ = scratch_.path();
};

TEST_P(RunningCopies, EachKeepsItsOwnSafetyCopyAndAKilledCopysWorkIsOfferedAtTheNextStart) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  ASSERT_TRUE(fs::exists(LOR_XDOTOOL)) << "xdotool finds the programs' windows (tools/install-deps.sh installs it)";
  const Edition& e = GetParam();
  const fs::path firstCopy = Folder() / "temp.mus", secondCopy = Folder() / "temp2.mus";

  // The first copy opens score A and writes its safety copy; then A's file
  // is gone: its work is in that copy alone.
  WriteScoreTitled(Score("A"), "Song A");
  auto first = Start("first", {Score("A").string()});
  std::string firstWindow;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !(firstWindow = first->WindowTitled(ScoreWindowTitle("A"))).empty(); }, 30000))
      << "the first copy shows score A";
  first->Place(firstWindow, kLeftHalf);
  ASSERT_TRUE(QTest::qWaitFor([&] { return HoldsScoreTitled(firstCopy, "Song A"); }, 15000)) << "its safety copy";
  fs::remove(Score("A"));

  // The second copy, started beside it, asks nothing and opens score B.
  WriteScoreTitled(Score("B"), "Song B");
  auto second = Start("second", {Score("B").string()});
  std::string secondWindow;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !(secondWindow = second->WindowTitled(ScoreWindowTitle("B"))).empty(); }, 30000))
      << "the second copy opens its score without a question; its windows: " << [&] {
           std::string titles;
           for (const std::string& w : second->Windows()) titles += "\"" + second->Title(w) + "\" ";
           return titles;
         }();
  second->Place(secondWindow, kRightHalf);
  QTest::qWait(1000);
  EXPECT_EQ(second->Windows().size(), 1u) << "no box of the second copy";
  ASSERT_TRUE(QTest::qWaitFor([&] { return HoldsScoreTitled(secondCopy, "Song B"); }, 15000))
      << "the second copy's safety copy is its own";
  QTest::qWait(1500);  // more safety copies of both copies
  EXPECT_TRUE(HoldsScoreTitled(firstCopy, "Song A")) << "the first copy's safety copy is still its own";
  test::Screenshot(e.shots, "running-copies-1-two-copies");

  // The first copy crashes; the next start offers its work.
  first->Kill();
  auto next = Start("next", {});
  std::string box;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const std::vector<std::string> windows = next->Windows();
        for (const std::string& w : windows)
          if (windows.size() == 2 && next->Title(w) == e.title && next->Geometry(w).width() < 1000)
            box = w;
        return !box.empty() || !next->WindowTitled("Lorvane向导").empty();
      },
      30000));
  test::Screenshot(e.shots, "running-copies-2-next-start-offers-the-killed-copys-work");
  ASSERT_FALSE(box.empty()) << "the next start offers a safety copy instead of the new-score wizard";
  const ino_t before = Inode(firstCopy);
  next->Focus(box);
  next->Keys("Return");
  ASSERT_TRUE(QTest::qWaitFor([&] { return next->Windows().size() == 1; }, 10000));
  next->Place(next->Windows().front(), kLeftHalf);
  // Its own safety copies go to the killed copy's place and hold A.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Inode(firstCopy) != before; }, 15000)) << "the next start's safety copy";
  EXPECT_TRUE(HoldsScoreTitled(firstCopy, "Song A")) << "the killed copy's work was opened";
  EXPECT_TRUE(HoldsScoreTitled(secondCopy, "Song B")) << "the living copy's safety copy stays its own";
  EXPECT_TRUE(second->Running());
  QTest::qWait(500);
  test::Screenshot(e.shots, "running-copies-3-killed-copys-work-reopened");
}

// A copy killed before it wrote its first safety copy leaves no work:
// the copy in its place is that of an earlier run, which ended normally.
// The next start offers nothing and shows the new-score wizard.
TEST_P(RunningCopies, ACopyKilledBeforeItsFirstSafetyCopyIsAnsweredWithNothing) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  ASSERT_TRUE(fs::exists(LOR_XDOTOOL)) << "xdotool finds the programs' windows (tools/install-deps.sh installs it)";
  const Edition& e = GetParam();
  const fs::path copy = Folder() / "temp.mus";

  // An earlier run keeps score E in its safety copy and ends normally.
  WriteScoreTitled(Score("E"), "Song E");
  auto earlier = Start("earlier", {Score("E").string()});
  std::string window;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !(window = earlier->WindowTitled(ScoreWindowTitle("E"))).empty(); }, 30000));
  earlier->Place(window, kLeftHalf);
  ASSERT_TRUE(QTest::qWaitFor([&] { return HoldsScoreTitled(copy, "Song E"); }, 15000)) << "its safety copy";
  EndNormally(*earlier, window);
  EXPECT_FALSE(fs::exists(Folder() / "temp.running")) << "a normal end";

  // The next copy opens score B and is killed before its first safety copy.
  WriteScoreTitled(Score("B"), "Song B");
  auto crashed = Start("crashed", {Score("B").string()}, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !(window = crashed->WindowTitled(ScoreWindowTitle("B"))).empty(); }, 30000));
  crashed->Place(window, kLeftHalf);
  test::Screenshot(e.shots, "crash-before-copy-1-the-copy-killed");
  crashed->Kill();
  EXPECT_TRUE(HoldsScoreTitled(copy, "Song E")) << "no safety copy of its own";

  auto next = Start("next", {});
  std::string box;
  const std::string shown = StartShows(*next, box);
  test::Screenshot(e.shots, "crash-before-copy-2-the-next-start");
  EXPECT_EQ(shown, "wizard") << "the earlier run's copy is no work of the killed copy";
}

// A lock file the program cannot open (another user's, as on a shared
// home, a folder in its place or a dangling link) is no place of any copy:
// each takes the next place. A copy started beside a living one shows the
// new-score wizard, not that copy's score; once the living copy is killed,
// its work is offered. Root opens every file whatever its mode: the copies
// start without that power (tests/mainwin/FileModesForRoot.h), so the file
// of mode 000 stands for another user's lock also when root runs the test.
TEST_P(RunningCopies, ALockNoCopyCanOpenIsPassedOverAndTheLivingCopysScoreNeverOffered) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  ASSERT_TRUE(fs::exists(LOR_XDOTOOL)) << "xdotool finds the programs' windows (tools/install-deps.sh installs it)";
  ASSERT_TRUE(test::FileModesCanBindPrograms())
      << "root here may not give up its power over file modes (the capability CAP_SETPCAP)";
  const Edition& e = GetParam();
  struct Case {
    const char* what;
    void (*make)(const fs::path& lock);
  };
  std::vector<Case> cases{
      {"folder-in-its-place", [](const fs::path& lock) { fs::create_directory(lock); }},
      {"dangling-link", [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "gone" / "temp.lock", lock); }},
      {"of-another-user",
       [](const fs::path& lock) {
         ASSERT_TRUE(WriteFileAtomic(lock, ""));
         fs::permissions(lock, fs::perms::none, fs::perm_options::replace);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home_);
    fs::create_directories(Folder());
    fs::permissions(home_, fs::perms::owner_all, fs::perm_options::replace);
    c.make(Folder() / "temp.lock");
    const std::string shots = std::string("lock-") + c.what;

    WriteScoreTitled(Score("A"), "Song A");
    auto living = Start("living", {Score("A").string()}, true, true);
    std::string window;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !(window = living->WindowTitled(ScoreWindowTitle("A"))).empty(); }, 30000));
    living->Place(window, kLeftHalf);
    fs::path livingCopy;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (const char* name : {"temp.mus", "temp2.mus"})
            if (HoldsScoreTitled(Folder() / name, "Song A")) livingCopy = Folder() / name;
          return !livingCopy.empty();
        },
        15000))
        << "the living copy's safety copy";
    EXPECT_EQ(livingCopy.filename(), "temp2.mus") << "in the place after the lock's";

    auto beside = Start("beside", {}, true, true);
    std::string box;
    std::string shown = StartShows(*beside, box);
    if (!box.empty()) beside->Place(box, kRightHalf);
    test::Screenshot(e.shots, shots + "-1-a-copy-started-beside-a-living-one");
    EXPECT_EQ(shown, "wizard") << "no crash to tell of, and the living copy's score is not offered";
    beside.reset();

    living->Kill();
    auto next = Start("next", {}, true, true);
    box.clear();
    shown = StartShows(*next, box);
    test::Screenshot(e.shots, shots + "-2-the-killed-copys-work-offered");
    ASSERT_EQ(shown, "offered");
    const ino_t before = Inode(livingCopy);
    next->Focus(box);
    next->Keys("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Inode(livingCopy) != before; }, 15000)) << "the next start's safety copy";
    EXPECT_TRUE(HoldsScoreTitled(livingCopy, "Song A")) << "the killed copy's work was opened";
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, RunningCopies,
                         testing::Values(Edition{"Lornum", "Lorvane2005简谱专业版", ".mjp", "lornum"},
                                         Edition{"Lorstaff", "Lorvane2005专业版", ".mus", "lorstaff"}),
                         [](const testing::TestParamInfo<Edition>& info) { return std::string(info.param.program); });

}  // namespace
}  // namespace lor
