#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/EventLoop.h"

namespace lor {
namespace {

TEST(Clock, CountsMillisecondsAndWrapsIn32Bits) {
  // The clock keeps step with the standard steady clock over a sleep.
  const auto steady0 = std::chrono::steady_clock::now();
  const std::uint64_t a = timeGetTime64();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const std::uint64_t b = timeGetTime64();
  const auto steadyMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - steady0).count();
  EXPECT_GE(b - a, 30u);
  EXPECT_LE(b - a, static_cast<std::uint64_t>(steadyMs) + 1);
  // The narrow reading is the wide one cut to 32 bits: a wide reading
  // taken between two narrow ones lies between them.
  const std::uint32_t before = timeGetTime();
  const std::uint64_t wide = timeGetTime64();
  const std::uint32_t after = timeGetTime();
  EXPECT_LE(static_cast<std::uint32_t>(wide) - before, after - before);
  // The precise reading is the same clock with the fraction kept.
  const double precise = timeGetTimePrecise();
  EXPECT_GE(precise, static_cast<double>(wide));
  EXPECT_LT(precise - static_cast<double>(timeGetTime64()), 1.0);
}

// A test clock stands still until moved, every reading follows it, and the
// steady clock comes back when it is taken away.
TEST(Clock, TestClockMovesOnlyWhenMoved) {
  TestClock::Install(0xFFFFFFF0ull);
  EXPECT_EQ(timeGetTime64(), 0xFFFFFFF0ull);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(timeGetTime64(), 0xFFFFFFF0ull);
  TestClock::Advance(0x20);
  EXPECT_EQ(timeGetTime64(), 0x100000010ull);
  EXPECT_EQ(timeGetTime(), 0x10u);
  EXPECT_EQ(timeGetTimePrecise(), static_cast<double>(0x100000010ull));
  TestClock::Uninstall();
  EXPECT_FALSE(TestClock::Installed());
  EXPECT_LT(timeGetTime64(), 0xFFFFFFF0ull);
}

class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { DrainUiJobs(); }
  void TearDown() override {
    SetEventLoopBackend({});
    DrainUiJobs();
  }
};

TEST_F(EventLoopTest, JobsRunInPostingOrderIncludingJobsPostedByJobs) {
  std::vector<int> order;
  PostToUiThread([&] {
    order.push_back(1);
    PostToUiThread([&] { order.push_back(4); });
  });
  PostToUiThread([&] { order.push_back(2); });
  PostToUiThread(nullptr);
  PostToUiThread([&] { order.push_back(3); });
  EXPECT_TRUE(order.empty());
  DoEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// The window system is woken once per batch, and never left asleep with
// jobs waiting: jobs queued before the back end existed wake it at install.
TEST_F(EventLoopTest, BackEndIsWokenWhenJobsWait) {
  PostToUiThread([] {});
  int wakes = 0, processed = 0;
  EventLoopBackend backend;
  backend.wakeUi = [&] { ++wakes; };
  backend.processEvents = [&] { ++processed; };
  SetEventLoopBackend(backend);
  EXPECT_EQ(wakes, 1);
  DrainUiJobs();

  std::thread other([] {
    PostToUiThread([] {});
    PostToUiThread([] {});
  });
  other.join();
  EXPECT_EQ(wakes, 2);
  DoEvents();
  EXPECT_EQ(processed, 1);
  PostToUiThread([] {});
  EXPECT_EQ(wakes, 3);
}

}  // namespace
}  // namespace lor
