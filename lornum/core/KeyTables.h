// Lornum's toolbar of every button key (ToolbarOfKey).
#pragma once

namespace lor::lornum {

void BuildToolbarOfKey();

}  // namespace lor::lornum
