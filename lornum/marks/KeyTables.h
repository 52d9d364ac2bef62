// Lornum's key text of a numbered row.
#pragma once

#include <cstdint>

namespace lor::lornum {

// Stores the KeyIndex of the sharps in the head cell of the row (column 2),
// which becomes a key marker; returns the head cell's DegreeBit. Sharps
// outside -7..+7 store nothing, but the cell still becomes a marker. The
// key text itself is drawn by the page redraw at the row's head, not here
// at whatever place the picture's text position was left.
std::uint8_t KeyTextFromSharps(int keySharps, int row);

}  // namespace lor::lornum
