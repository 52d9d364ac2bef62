// Lorstaff's key text of a row (KeyTextFromSharps).
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// Prints the key text of the sharps ("1=G" for 1, "1=bB" for -2 ...) at
// the main canvas's print position and makes the row's head cell (column
// 2, slot 5) a key marker holding the key number (tonic + 2: C 2, G 9,
// B flat 0 ...) in its note-kind byte; returns that byte. Sharps outside
// -7..7 print nothing and leave the byte as it was; the cell is still
// marked.
std::uint8_t KeyTextFromSharps(int keySharps, int row);

}  // namespace lor::lorstaff
