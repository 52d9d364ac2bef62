/*
 * Sends the recorded messages again, paced by polling the clock. Each pass compares the time since
 * the start with the next message's recorded time less a running offset, sends at most one message
 * and yields, which is when KeyboardReplayOn can change and end the loop.
 */
#include "keyboard/KeyboardReplay.h"

#include <cstdint>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "keyboard/KeyboardMessages.h"
#include "platform/Clock.h"
#include "playback/PlayClock.h"

namespace lor {

namespace {

constexpr std::int64_t kLongPauseMs = 5000;
constexpr std::int64_t kShortenedPauseMs = 3000;
// After the last message the notes ring this long before the window is
// given back; the window keeps answering meanwhile.
constexpr std::uint32_t kRingOutMs = 3000;

bool Replaying() { return Settings.Int(si::KeyboardReplayOn) == 1; }

// Past the list's end it gives 0, the end mark, so a completely full list still ends.
std::int64_t TimeOf(int k) { return k <= RecordedMessages.Last() ? RecordedMessages[k].TimeMs : 0; }

}  // namespace

ReplayEnd ReplayRecording() {
  if (TimeOf(1) == 0) {
    Settings[si::KeyboardReplayOn] = 0;
    return ReplayEnd::Empty;
  }
  int k = 1;
  std::int64_t offset = TimeOf(1);
  // The gap before message k+1 was shortened already.
  int shortenedBefore = 0;
  const std::uint32_t start = timeGetTime();
  SendKeyboardMessage(static_cast<std::uint32_t>(RecordedMessages[1].Message));
  while (Replaying()) {
    // Subtracting in 32 unsigned bits keeps the elapsed time right when timeGetTime wraps to 0.
    const std::int64_t elapsed = static_cast<std::uint32_t>(timeGetTime() - start);
    const std::int64_t next = TimeOf(k + 1);
    if (next == 0) {
      const std::uint32_t ringStart = timeGetTime();
      while (Replaying() && timeGetTime() - ringStart < kRingOutMs) YieldToWindow();
      if (!Replaying()) return ReplayEnd::Stopped;
      Settings[si::KeyboardReplayOn] = 0;
      return ReplayEnd::Finished;
    }
    const std::int64_t gap = next - TimeOf(k);
    if (gap > kLongPauseMs && shortenedBefore != k + 1) {
      // A gap of 8000 adds 5000, so this message and all later ones come 5000 ms sooner.
      offset += gap - kShortenedPauseMs;
      shortenedBefore = k + 1;
    }
    if (elapsed >= next - offset) {
      ++k;
      SendKeyboardMessage(static_cast<std::uint32_t>(RecordedMessages[k].Message));
    }
    YieldToWindow();
  }
  return ReplayEnd::Stopped;
}

}  // namespace lor
