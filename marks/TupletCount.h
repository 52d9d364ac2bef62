// How many notes a tuplet holds, and the time it plays them in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// The texts that open and close a tuplet on the notes of a numbered row.
inline constexpr const char* kNumberedTupletHead = "357头";
inline constexpr const char* kNumberedTupletTail = "357尾";

// A tuplet of a numbered row: the notes on the digit line (slot 23) from
// the tuplet's start cell to its end cell. A start cell just before the
// first note column of a later system stands for a start on the voice's
// row of the previous system, whose notes after that start count too.

// counts: whether a SymbolCode on slot 23 is a note of the tuplet (the two
// programs count slightly different sets).
std::int32_t TupletNoteCount(std::int32_t headColumn, std::int32_t tailColumn, std::int32_t row,
                             const std::function<bool(std::int16_t)>& counts);

// Where a tuplet of a row starts and ends, and how many notes it holds.
struct TupletSpan {
  std::int32_t head = 0;   // columns
  std::int32_t tail = 0;   // 0: no end on the row
  std::int32_t count = 0;
};

// A tuplet entered with the tuplet tool on a staff row: the head item
// ("~连音头") in a cell's text, the tail item of the same pair in a later
// cell of the row; it counts the columns from head to tail that hold a note
// `counts` accepts, on any slot, of the melody line of the head's note
// (`line`, its VoiceMode): a staff's two melodies are timed each on its
// own, so the notes of the other one, and grace notes, are none of the
// tuplet's. The tuplet whose head item the text at `column` of the row
// holds:
TupletSpan FindArcTuplet(std::int32_t column, const std::string& headText, std::int32_t row,
                         const std::function<bool(std::int16_t)>& counts, int line);
// The tuplets of a staff row that start and end within the columns
// first..last.
std::vector<TupletSpan> ArcTupletsBetween(std::int32_t first, std::int32_t last, std::int32_t row,
                                          const std::function<bool(std::int16_t)>& counts);
// The tuplets of a numbered row (the text "357头" on a note or a start
// cell, code 16, up to the text "357尾" or an end cell, code 17) that start
// and end within the columns first..last, counted as TupletNoteCount does.
std::vector<TupletSpan> NumberedTupletsBetween(std::int32_t first, std::int32_t last, std::int32_t row,
                                               const std::function<bool(std::int16_t)>& counts);

// The notes of a tuplet count as one value, in the tuplet's time, taken at
// its last note: a tuplet that fills a beat completes it and is grouped as
// one, and a bar holding one is judged by the time it plays.
class TupletTime {
 public:
  explicit TupletTime(const std::vector<TupletSpan>& spans) : spans_(spans) {}
  // The tuplet the column lies in; nullptr outside one.
  const TupletSpan* At(int column) const;
  // A note at the column outside a tuplet, or the first of one.
  bool Opens(int column) const { return At(column) == nullptr || At(column) != open_; }
  // The value to count for a note of `value` whole notes: its own outside
  // a tuplet; nothing while a tuplet is summed; the tuplet's at its last
  // note, the one with no later note in it (`nextColumn`: -1 for none).
  std::optional<double> Take(int column, double value, int nextColumn);

 private:
  const std::vector<TupletSpan>& spans_;
  const TupletSpan* open_ = nullptr;
  double sum_ = 0;
};

}  // namespace lor
