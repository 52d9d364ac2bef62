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

// The undo step the last click on the score opened (its serial), for the
// double click's erase to join; 0 when the click opened none.
inline std::uint64_t ClickStepSerial = 0;

// A staff note the left button pressed on, which a drag moves: where it
// stands, whether the pointer has left its slot, and whether the right
// button asked for the value after that.
struct NoteDragState {
  bool held = false;
  std::int32_t column = 0;
  std::int32_t slot = 0;
  std::int32_t row = 0;
  bool moved = false;
  bool valueAsked = false;
};
inline NoteDragState NoteDrag;

}  // namespace lor
