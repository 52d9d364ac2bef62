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

}  // namespace lor
