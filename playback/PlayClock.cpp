#include "playback/PlayClock.h"

#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "playback/PlayerState.h"

namespace lor {

namespace {

PlayTimeSource TimeSource = nullptr;
PlayYield Yield = nullptr;

std::int32_t ClockSpeed = 0;
bool ClockRead = false;
std::uint32_t ClockBaseTime = 0;
double ClockBasePosition = 0;

std::uint32_t Now() { return TimeSource ? TimeSource() : timeGetTime(); }

}  // namespace

double PlayClock() {
  const std::uint32_t now = Now();
  // Any speed change rebases, also one away from 0: a stopped clock must
  // not jump forward when it starts again.
  if (ClockRead && PlaySpeed != ClockSpeed) {
    ClockBaseTime = now;
    ClockBasePosition = LastClock;
  }
  ClockSpeed = PlaySpeed;
  ClockRead = true;
  const std::uint32_t elapsed = now - ClockBaseTime;  // wraps like the counter
  return ClockBasePosition + (PlaySpeed / 4.0) * elapsed;
}

void SetPlayTimeSource(PlayTimeSource source) { TimeSource = source; }
void SetPlayYield(PlayYield yield) { Yield = yield; }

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
