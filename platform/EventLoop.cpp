#include "platform/EventLoop.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace lor {

namespace {

struct UiQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> jobs;
  EventLoopBackend backend;
};

// Never destroyed: an input thread may still post while the program exits.
UiQueue& Queue() {
  static UiQueue* queue = new UiQueue;
  return *queue;
}

}  // namespace

void SetEventLoopBackend(EventLoopBackend backend) {
  UiQueue& q = Queue();
  std::function<void()> wake;
  {
    std::lock_guard lock(q.mutex);
    q.backend = std::move(backend);
    if (!q.jobs.empty()) wake = q.backend.wakeUi;
  }
  if (wake) wake();
}

void PostToUiThread(std::function<void()> job) {
  if (!job) return;
  UiQueue& q = Queue();
  std::function<void()> wake;
  {
    std::lock_guard lock(q.mutex);
    // One wake per empty-to-busy change: the drain empties the whole queue.
    if (q.jobs.empty()) wake = q.backend.wakeUi;
    q.jobs.push_back(std::move(job));
  }
  if (wake) wake();
}

void DrainUiJobs() {
  UiQueue& q = Queue();
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard lock(q.mutex);
      if (q.jobs.empty()) return;
      job = std::move(q.jobs.front());
      q.jobs.pop_front();
    }
    // Run unlocked: a job may post further jobs or yield to the event loop.
    job();
  }
}

void DoEvents() {
  std::function<void()> process;
  {
    UiQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    process = q.backend.processEvents;
  }
  if (process) process();
  DrainUiJobs();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Beep() {
  std::function<void()> beep;
  {
    UiQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    beep = q.backend.beep;
  }
  if (beep) {
    beep();
  } else {
    std::fputc('\a', stderr);
    std::fflush(stderr);
  }
}

}  // namespace lor
