// How many notes a tuplet holds, and the time it plays them in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lor {

// A tuplet of n notes plays its written values times numerator /
// denominator: 2 in the time of 3, 3 in the time of 2, 4 in the time of 3,
// 5 to 7 in the time of 4. Numerator 0 for any other number.
struct TupletRatio {
  int numerator = 0;
  int denominator = 1;
};
TupletRatio TupletRatioOf(int count);

// A tuplet of a numbered row: the notes on the digit line (slot 23) from
// the tuplet's start cell to its end cell. A start cell just before the
// first note column of a later system stands for a start on the voice's
// row of the previous system, whose notes after that start count too.

// counts: whether a SymbolCode on slot 23 is a note of the tuplet (the two
// programs count slightly different sets).
std::int32_t TupletNoteCount(std::int32_t headColumn, std::int32_t tailColumn, std::int32_t row,
                             const std::function<bool(std::int16_t)>& counts);

// A tuplet entered with the tuplet tool: the head item ("~连音头") in a
// cell's text, the tail item of the same pair in a later cell of the row.
struct ArcTuplet {
  std::int32_t head = 0;  // columns
  std::int32_t tail = 0;  // 0: no tail on the row
  std::int32_t count = 0; // columns from head to tail holding a note `counts` accepts
};
// The tuplet whose head item the text at `column` of the row holds.
ArcTuplet FindArcTuplet(std::int32_t column, const std::string& headText, std::int32_t row,
                        const std::function<bool(std::int16_t)>& counts);
// The tuplets that start and end within the columns first..last of the row.
std::vector<ArcTuplet> ArcTupletsBetween(std::int32_t first, std::int32_t last, std::int32_t row,
                                         const std::function<bool(std::int16_t)>& counts);

}  // namespace lor
