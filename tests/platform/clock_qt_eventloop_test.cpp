#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <thread>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtEventLoop.h"

namespace lor {
namespace {

// Jobs posted from another thread run on the application's thread, in order,
// through the ordinary Qt event loop (no explicit drain).
TEST(QtEventLoop, JobsFromAnotherThreadRunOnTheUiThreadInOrder) {
  EnsureApplication();
  InstallQtEventLoop();
  std::vector<int> order;
  std::vector<bool> onUi;
  std::thread input([&] {
    for (int i = 0; i < 500; ++i)
      PostToUiThread([&order, &onUi, i] {
        order.push_back(i);
        onUi.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
      });
  });
  input.join();
  QElapsedTimer timer;
  timer.start();
  while (order.size() < 500 && timer.elapsed() < 5000) QCoreApplication::processEvents();
  ASSERT_EQ(order.size(), 500u);
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(order[i], i);
    ASSERT_TRUE(onUi[i]);
  }
}

// DoEvents inside a long loop lets queued window events run.
TEST(QtEventLoop, DoEventsProcessesPendingWindowEvents) {
  EnsureApplication();
  InstallQtEventLoop();
  bool ran = false;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
  DoEvents();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace lor
