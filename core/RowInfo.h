// Per-row attributes of the score, rows -1..kMaxRowIndex.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/ScoreLimits.h"

namespace lor {

// The defaulted comparison covers every field, the label included, so two rows are equal only when
// all their attributes match.
struct RowRecord {
  std::int32_t RowKind = 0;         // 0 normal, 1 hidden, 2 text row, 3 interlude row
  std::int32_t ExtraHeight = 0;     // twips
  // A stored sum, so a change of ExtraHeight or RowSpacing has to be carried into it: 300 extra at
  // a spacing of 1440 gives 1740.
  std::int32_t RowHeight = 0;       // ExtraHeight + RowSpacing
  std::int32_t SystemRowCount = 0;
  std::int32_t SystemRowIndex = 0;
  std::int32_t RowReserved = 0;
  std::int32_t GroupStyle = 0;      // 1, 2 or 3; 0 none
  std::int32_t UseGroupStyle = 0;   // 1 = GroupStyle overrides VoiceRowDefault
  std::int32_t HasAttributes = 0;   // 1 = saved with the score
  std::string RowLabel;
  std::int32_t RowNotation = 0;
  std::int32_t RowNotationSet = 0;

  bool operator==(const RowRecord&) const = default;
};

// Shifts row numbers by kFirst to reach array elements: row -1 is element 0, row 0 is element 1.
class RowTable {
 public:
  static constexpr int kFirst = -1;
  static constexpr int kLast = kMaxRowIndex;

  static constexpr bool Valid(int row) { return row >= kFirst && row <= kLast; }
  // Unchecked, so the row must already satisfy Valid; at() throws instead.
  RowRecord& operator[](int row) { return rows_[row - kFirst]; }
  const RowRecord& operator[](int row) const { return rows_[row - kFirst]; }
  RowRecord& at(int row) {
    if (!Valid(row)) throw std::out_of_range("RowInfo row");
    return rows_[row - kFirst];
  }
  const RowRecord& at(int row) const {
    if (!Valid(row)) throw std::out_of_range("RowInfo row");
    return rows_[row - kFirst];
  }
  // RowHeight becomes 0 as well, not RowSpacing.
  void Clear() { rows_.fill(RowRecord{}); }

 private:
  std::array<RowRecord, kLast - kFirst + 1> rows_{};
};

inline RowTable RowInfo;

}  // namespace lor
