#pragma once
// The right button on the score steps the note value 4, 8, 16, 32, 4 …
// and presses the matching value button as if it had been clicked.
#include <cstdint>
#include <functional>

namespace lor {

// Redraws the tool cursor at the pointer (the score picture's mouse move).
using PointerMove = std::function<void(int button, int shift, float x, float y)>;

// `step` holds 4, 8, 16 or 32 after the call (0 before the first click).
void CycleNumberedDuration(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                           const PointerMove& pointerMove);
// Lornum has no staff value toolbar: the staff keys go to the dispatcher
// without a pressed test.
void CycleStaffDuration(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                        const PointerMove& pointerMove);

// Each program defines this: lornum/ui/ShortcutMapChoice.cpp, lorstaff/ui/ShortcutMapChoice.cpp.
// The right button's release: the numbered or the staff value steps.
void StepNoteValueOnRightClick(std::int32_t& step, std::int32_t& toolbarIndex, int button, int shift, float x, float y,
                               const PointerMove& pointerMove);

}  // namespace lor
