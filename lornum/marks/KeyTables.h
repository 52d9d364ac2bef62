// Lornum's key text of a numbered row and the staff slot of an imported
// pitch.
#pragma once

#include <cstdint>
#include <optional>

namespace lor::lornum {

// Stores the KeyIndex of the sharps in the head cell of the row (column 2),
// which becomes a key marker; returns the head cell's DegreeBit. Sharps
// outside -7..+7 store nothing, but the cell still becomes a marker. The
// key text itself is drawn by the page redraw at the row's head, not here
// at whatever place the picture's text position was left.
std::uint8_t KeyTextFromSharps(int keySharps, int row);

// The staff slot of a pitch as PitchToSlot gives it, but nothing for a
// pitch the staff has no slot for, neither its own nor that of the pitch a
// semitone higher.
std::optional<std::int32_t> StaffSlotOfPitch(int clef, int keySharps, int pitch, int& flat);

}  // namespace lor::lornum
