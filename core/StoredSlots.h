// The music slots of a row whose lines of cells were ever written. Every
// other slot of the row is empty in every column, so a scan of a row's
// notes that reads only these slots finds the same notes with less work.
#pragma once

#include <array>
#include <iterator>

#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"

namespace lor {

class StoredMusicSlots {
 public:
  StoredMusicSlots() = default;
  // Slots in rising order: the top of the staff first.
  explicit StoredMusicSlots(int row) {
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (ScoreGrid.LineStored(s, row)) slots_[static_cast<std::size_t>(count_++)] = s;
  }

  const int* begin() const { return slots_.data(); }
  const int* end() const { return slots_.data() + count_; }
  // The bottom of the staff first.
  std::reverse_iterator<const int*> rbegin() const { return std::reverse_iterator<const int*>(end()); }
  std::reverse_iterator<const int*> rend() const { return std::reverse_iterator<const int*>(begin()); }
  bool empty() const { return count_ == 0; }

 private:
  std::array<int, kSlotLastMusic - kSlotFirstMusic + 1> slots_{};
  int count_ = 0;
};

}  // namespace lor
