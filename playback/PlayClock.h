// The play clock: the millisecond counter scaled by the speed slider
// (PlaySpeed 4 = normal speed). Only compared and subtracted, never reset.
#pragma once

#include <cstdint>

namespace lor {

// Play-clock time in milliseconds.
double PlayClock();

// Where the player reads time and how it yields to the window between
// passes. Defaults: timeGetTime and DoEvents. Tests install a simulated
// clock so that play runs without waiting. nullptr restores the default.
using PlayTimeSource = std::uint32_t (*)();
using PlayYield = void (*)();
using PlayWait = void (*)(int ms);
void SetPlayTimeSource(PlayTimeSource source);
void SetPlayYield(PlayYield yield);
void SetPlayWait(PlayWait wait);
void YieldToWindow();
// Waits ms real milliseconds between two passes when nothing is due.
void WaitBeforeNextPass(int ms);

// Forgets the clock's speed history (tests start from a known clock).
void ResetPlayClock();

}  // namespace lor
