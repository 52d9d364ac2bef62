#pragma once
// Program-wide state of the entry cursor and the page scroll bar.
#include <cstdint>

namespace lor {

// The furthest column the entry cursor has reached; "大向后" goes there.
inline std::int32_t EntryCursorMaxColumn = 0;

// 1 while the row count of the score is changed from outside the scroll
// bar: the scroll bar's Change must not turn the page meanwhile.
inline std::int32_t GridResizing = 0;

}  // namespace lor
