/*
 * Gives each reading as the time elapsed since one shared start point, or as the test value while
 * a test clock is installed.
 */
#include "platform/Clock.h"

#include <chrono>

namespace lor {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A function-local static is set on the first call, so a reading taken by another file's static
// initialiser still finds a start.
SteadyClock::time_point ProgramStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}

// Pins the start to load time rather than to the first reading.
const SteadyClock::time_point g_pinStart = ProgramStart();

bool g_testClockOn = false;
std::uint64_t g_testClockMs = 0;

}  // namespace

std::uint64_t timeGetTime64() {
  if (g_testClockOn) return g_testClockMs;
  auto elapsed = SteadyClock::now() - ProgramStart();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

double timeGetTimePrecise() {
  if (g_testClockOn) return static_cast<double>(g_testClockMs);
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - ProgramStart()).count();
}

// Keeps the low 32 bits: 4294967296 ms (about 49.7 days) reads as 0, and unsigned subtraction
// still gives gaps across that wrap.
std::uint32_t timeGetTime() { return static_cast<std::uint32_t>(timeGetTime64()); }

void TestClock::Install(std::uint64_t startMs) {
  g_testClockOn = true;
  g_testClockMs = startMs;
}

void TestClock::Uninstall() { g_testClockOn = false; }

bool TestClock::Installed() { return g_testClockOn; }

void TestClock::Advance(std::uint64_t ms) { g_testClockMs += ms; }

void TestClock::Set(std::uint64_t ms) { g_testClockMs = ms; }

}  // namespace lor
