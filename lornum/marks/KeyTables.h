// Lornum's key text of a numbered row and the staff slot of an imported
// pitch.
#pragma once

#include <cstdint>
#include <optional>

namespace lor::lornum {

// Prints the key text of the sharps on the score picture and stores its
// KeyIndex in the head cell of the row (column 2), which becomes a key
// marker; returns the head cell's DegreeBit. Sharps outside -7..+7 print
// and store nothing, but the cell still becomes a marker.
std::uint8_t KeyTextFromSharps(int keySharps, int row);

// The staff slot of a pitch as PitchToSlot gives it, but nothing for a
// pitch the staff has no slot for, neither its own nor that of the pitch a
// semitone higher.
std::optional<std::int32_t> StaffSlotOfPitch(int clef, int keySharps, int pitch, int& flat);

}  // namespace lor::lornum
