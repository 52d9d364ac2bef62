#include "platform/SoundFontGate.h"

#include <condition_variable>
#include <mutex>

namespace lor {

namespace {

// Never freed: a worker may still wait here while statics go at the end.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool held = false;
  int waiting = 0;
};

Gate& TheGate() {
  static Gate* gate = new Gate;
  return *gate;
}

}  // namespace

void HoldSoundFontLoads() {
  std::lock_guard lock(TheGate().mutex);
  TheGate().held = true;
}

void ReleaseSoundFontLoads() {
  {
    std::lock_guard lock(TheGate().mutex);
    TheGate().held = false;
  }
  TheGate().changed.notify_all();
}

bool SoundFontLoadsHeld() {
  std::lock_guard lock(TheGate().mutex);
  return TheGate().held;
}

int SoundFontLoadsWaiting() {
  std::lock_guard lock(TheGate().mutex);
  return TheGate().waiting;
}

void WaitWhileSoundFontLoadsHeld(const std::function<bool()>& stop) {
  std::unique_lock lock(TheGate().mutex);
  ++TheGate().waiting;
  TheGate().changed.wait(lock, [&] { return !TheGate().held || stop(); });
  --TheGate().waiting;
}

void WakeSoundFontWaiters() {
  // Taking the lock orders the waker's change before the waiter's check.
  { std::lock_guard lock(TheGate().mutex); }
  TheGate().changed.notify_all();
}

}  // namespace lor
