// Replay of the keyboard recording (PLAYGQ): the recorded messages sent
// again in their own timing, a pause longer than 5 s shortened to 3 s. The
// replay polls the clock and yields to the window between passes, so the
// window stays responsive and its replay button can stop it.
#pragma once

namespace lor {

enum class ReplayEnd {
  Empty,     // nothing recorded: nothing was sent
  Finished,  // the last message went out, and the last notes rang out
  Stopped,   // KeyboardReplayOn went to 0 on the way
};

// Runs while KeyboardReplayOn is 1; leaves it 0 when the recording ends.
ReplayEnd ReplayRecording();

}  // namespace lor
