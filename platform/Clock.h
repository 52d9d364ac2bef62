#pragma once
// The millisecond clock that play timing, key timing and the timer compare.
#include <cstdint>

namespace lor {

// Milliseconds since the program started, from a steady clock (never jumps
// with the wall clock). 32-bit and wrapping, as callers store it in 32 bits
// and only compare or subtract readings.
std::uint32_t timeGetTime();

// The same reading without the wrap.
std::uint64_t timeGetTime64();

// The same clock in milliseconds with their fractions, for schedules that
// must hold to less than a millisecond.
double timeGetTimePrecise();

// Test seam: a clock that moves only when the test moves it. While one is
// installed, the readings above come from it; Uninstall goes back to the
// steady clock. Not thread-safe: install and move it on the test's thread.
class TestClock {
 public:
  // Installs the clock, starting at `startMs`.
  static void Install(std::uint64_t startMs);
  static void Uninstall();
  static bool Installed();
  static void Advance(std::uint64_t ms);
  static void Set(std::uint64_t ms);
};

}  // namespace lor
