// Lorstaff's toolbar of every button key (ToolbarOfKey).
#pragma once

namespace lor::lorstaff {

void BuildToolbarOfKey();

}  // namespace lor::lorstaff
