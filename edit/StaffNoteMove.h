// A staff note dragged with the left button to another line or space of
// its column ("左键按后不放开移动再按右键可以同时调节音高和长短"): it takes the
// pitch of the drop, and, when the right button was pressed meanwhile, it
// and its chord take the value the toolbar then shows. Both programs move
// the notes of their staff voices through it.
#pragma once

#include <optional>

namespace lor {

// True when the cell holds a staff note (not a rest) a drag may move.
bool IsMovableStaffNote(int column, int slot, int row);

// Moves the note at fromSlot of the column to toSlot, without its own
// accidental, and gives it the value when one is asked for; the stems of
// its chord turn as the notes now stand and the bar is checked. One undo
// step; the page is redrawn. False, with nothing changed, when no such
// note is there, the drop lies outside the music slots or on another
// symbol, or nothing would change.
bool MoveStaffNote(int column, int fromSlot, int toSlot, int row, std::optional<int> valueCode);

}  // namespace lor
