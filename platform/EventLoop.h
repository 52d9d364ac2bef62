#pragma once
// The user-interface thread's event loop, as the engine sees it: yield to
// pending events from inside a long-running loop, and hand work from other
// threads to the UI thread.
#include <functional>

namespace lor {

// Lets the window process its pending events, runs the jobs handed to the UI
// thread, then waits about a millisecond so a polling loop does not keep a
// core busy. Call on the UI thread only.
void DoEvents();

// A short warning sound.
void Beep();

// Queues a job to run on the UI thread; jobs run in the order they were
// posted, from any number of threads. Safe to call from any thread.
void PostToUiThread(std::function<void()> job);

// Runs every queued job on the calling (UI) thread. Without a window-system
// back end this is how queued jobs run; tests call it directly.
void DrainUiJobs();

// What a window-system back end supplies. Every member may be empty.
struct EventLoopBackend {
  std::function<void()> processEvents;  // handle pending window events
  std::function<void()> wakeUi;         // make the UI thread call DrainUiJobs soon; any thread
  std::function<void()> beep;
};

// Installs a back end (on the UI thread, before other threads post jobs).
// Jobs already queued are woken at once.
void SetEventLoopBackend(EventLoopBackend backend);

}  // namespace lor
