// Steps taken by the scans whose cost must grow no faster than what they
// scan (the import's note matching and neighbour search, the bar check's
// search for tuplets): each counts one for every entry it looks at, so a
// test can hold a scan to its bound without a clock.
#pragma once

#include <cstdint>

namespace lor {

inline std::uint64_t ScanSteps = 0;

}  // namespace lor
