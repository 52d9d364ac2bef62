#include "platform/Clock.h"

#include <chrono>

namespace lor {

namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point ProgramStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}

// Pins the start to load time rather than to the first reading.
const SteadyClock::time_point g_pinStart = ProgramStart();

}  // namespace

std::uint64_t timeGetTime64() {
  auto elapsed = SteadyClock::now() - ProgramStart();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::uint32_t timeGetTime() { return static_cast<std::uint32_t>(timeGetTime64()); }

}  // namespace lor
