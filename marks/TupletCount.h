// How many notes a tuplet of a numbered row holds: the notes on the digit
// line (slot 23) from the tuplet's start cell to its end cell. A start cell
// just before the first note column of a later system stands for a start
// on the voice's row of the previous system, whose notes after that start
// count too.
#pragma once

#include <cstdint>
#include <functional>

namespace lor {

// counts: whether a SymbolCode on slot 23 is a note of the tuplet (the two
// programs count slightly different sets).
std::int32_t TupletNoteCount(std::int32_t headColumn, std::int32_t tailColumn, std::int32_t row,
                             const std::function<bool(std::int16_t)>& counts);

}  // namespace lor
