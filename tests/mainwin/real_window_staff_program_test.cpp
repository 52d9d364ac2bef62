// "五线谱作曲" on a real desktop: a Lorstaff that runs already is brought to
// the front, from behind another window or from an icon, instead of a
// second one being started.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <xcb/xcb.h>

#include "mainwin/menus/HelpAndSideMenus.h"
#include "platform/qt/DesktopWindows.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/RealWindow.h"
#include "texts/StaffProgramTitle.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

// The child of the root that holds `window`: the window itself, or the
// frame a window manager put it in.
xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
  for (;;) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (tree == nullptr) return 0;
    const xcb_window_t parent = tree->parent;
    std::free(tree);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

// The top window of the screen's stacking order among `windows`, whether a
// window manager runs or not.
xcb_window_t TopOf(std::initializer_list<WId> windows) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  xcb_window_t top = 0;
  int topPlace = -1;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (WId w : windows) {
    const xcb_window_t frame = TopLevelOf(c, root, static_cast<xcb_window_t>(w));
    // The root lists its children from the bottom of the stack up.
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
      if (children[i] == frame && i > topPlace) {
        topPlace = i;
        top = static_cast<xcb_window_t>(w);
      }
  }
  std::free(tree);
  xcb_disconnect(c);
  return top;
}

// Whether the window is mapped.
bool Mapped(WId window) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(window)), nullptr);
  const bool mapped = attributes != nullptr && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
  std::free(attributes);
  xcb_disconnect(c);
  return mapped;
}

// Makes the window an icon as the user does: a window manager, which put
// the window in a frame of its own, is asked and keeps it as an icon;
// without one the window is taken off the screen.
void Iconify(QWidget& widget) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const auto window = static_cast<xcb_window_t>(widget.winId());
  const bool managed = TopLevelOf(c, root, window) != window;
  // The request is checked, so that the server has carried it out before
  // the connection closes: a request only flushed may be dropped with it.
  if (!managed) std::free(xcb_request_check(c, xcb_unmap_window_checked(c, window)));
  xcb_disconnect(c);
  if (managed) widget.showMinimized();
}

class StaffProgramSwitch : public ::testing::Test {
 protected:
  static fs::path Home() {
    static const fs::path folder = test::UseScratchFolder("LOR_REAL_WINDOW_SWITCH", "staff_switch");
    return folder;
  }
  static void SetUpTestSuite() {
    test::PointProgramAt(Home());
    test::PrepareApplication();
  }
  static void TearDownTestSuite() { fs::remove_all(Home()); }

  // A Lorstaff in the install folder that leaves a mark when it starts.
  fs::path InstallMarkingStaffProgram() {
    const fs::path program = Home() / "Lorstaff";
    std::ofstream(program) << "#!/bin/sh\ntouch '" << Started().string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    ::setenv("LOR_INSTALL_DIR", Home().c_str(), 1);
    fs::remove(Started());
    return program;
  }
  static fs::path Started() { return Home() / "started"; }
  static bool StartedWithin(std::chrono::milliseconds wait) {
    for (auto end = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < end;) {
      if (fs::exists(Started())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return fs::exists(Started());
  }
};

TEST_F(StaffProgramSwitch, ARunningStaffProgramComesToTheFrontInsteadOfASecond) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  InstallMarkingStaffProgram();
  QWidget staff, other;
  staff.setWindowTitle(QString::fromUtf8("歌 - ") + QString::fromUtf8(kStaffProgramTitle));
  other.setWindowTitle(QStringLiteral("another program"));
  for (QWidget* w : {&staff, &other}) {
    w->resize(300, 200);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  }
  other.raise();
  ASSERT_TRUE(QTest::qWaitFor([&] { return TopOf({staff.winId(), other.winId()}) == other.winId(); }, 5000));

  EXPECT_TRUE(StartStaffProgram());
  EXPECT_TRUE(QTest::qWaitFor([&] { return TopOf({staff.winId(), other.winId()}) == staff.winId(); }, 5000))
      << "the running one is on top";
  EXPECT_FALSE(StartedWithin(std::chrono::milliseconds(500))) << "no second staff program";

  // From an icon it comes back too.
  Iconify(staff);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Mapped(staff.winId()); }, 5000));
  EXPECT_TRUE(StartStaffProgram());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Mapped(staff.winId()); }, 2000));
  EXPECT_FALSE(StartedWithin(std::chrono::milliseconds(300)));

  // Without it, the program starts.
  staff.close();
  other.close();
  QApplication::processEvents();
  EXPECT_TRUE(StartStaffProgram());
  EXPECT_TRUE(StartedWithin(std::chrono::seconds(5))) << "nothing runs: the program starts";
  ::unsetenv("LOR_INSTALL_DIR");
}

}  // namespace
}  // namespace lor
