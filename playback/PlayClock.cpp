#include "playback/PlayClock.h"

#include "core/ProgramState.h"
#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/EventLoop.h"

namespace lor {

namespace {

PlayTimeSource TimeSource = nullptr;
PlayYield Yield = nullptr;
PlayWait Wait = nullptr;

std::int32_t ClockSpeed = 0;
bool ClockRead = false;
std::uint32_t ClockBaseTime = 0;
double ClockBasePosition = 0;

std::uint32_t Now() { return TimeSource ? TimeSource() : timeGetTime(); }

}  // namespace

double PlayClock() {
  const std::uint32_t now = Now();
  // A speed change rebases at the value reached at the old speed, also a
  // change away from 0: the clock neither jumps nor runs back.
  if (ClockRead && PlaySpeed != ClockSpeed) {
    ClockBasePosition += (ClockSpeed / 4.0) * static_cast<std::uint32_t>(now - ClockBaseTime);
    ClockBaseTime = now;
  }
  ClockSpeed = PlaySpeed;
  ClockRead = true;
  const std::uint32_t elapsed = now - ClockBaseTime;  // wraps like the counter
  return ClockBasePosition + (PlaySpeed / 4.0) * elapsed;
}

void SetPlayTimeSource(PlayTimeSource source) { TimeSource = source; }
void SetPlayYield(PlayYield yield) { Yield = yield; }
void SetPlayWait(PlayWait wait) { Wait = wait; }

void WaitBeforeNextPass(int ms) {
  if (ms <= 0) return;
  if (Wait) Wait(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void YieldToWindow() {
  if (Yield) Yield();
  else DoEvents();
}

void ResetPlayClock() {
  ClockSpeed = 0;
  ClockRead = false;
  ClockBaseTime = 0;
  ClockBasePosition = 0;
}

}  // namespace lor
