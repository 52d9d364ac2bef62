// Lornum's dispatcher: which keys arm no tool.
#pragma once

namespace lor::lornum {

// Keys that run a command or switch a mode without arming a tool.
bool IsModeOrCommandKey(int key);

}  // namespace lor::lornum
