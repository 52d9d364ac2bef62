// State of the mouse on the score picture that other code reads: the cell
// picked up by a drag and the pending note-off of the sliding preview.
#pragma once

#include <cstdint>

namespace lor {

// The cell picked up by the last drag start.
struct DragCell {
  std::int32_t column = 0;
  std::int32_t slot = 0;
  std::int32_t row = 0;
};
inline DragCell DragSource;

// 1 only while the move handler re-runs the press handler; the press
// sounds its preview only then.
inline std::int32_t SlidePreviewActive = 0;

// Note-off of the last preview note (0: none yet).
inline std::uint32_t MousePreviewNoteOff = 0;

}  // namespace lor
