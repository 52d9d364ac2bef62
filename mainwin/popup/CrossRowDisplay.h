#pragma once
// Cross-row display (跨行类): where a note marked for the row above (99)
// or below (101) would stand on that row: the slot with the same pitch
// under the other row's clef.
#include <optional>

namespace lor {

class CrossRowDisplay {
 public:
  // Empty for any marker other than 99 and 101. The key of the note's own
  // row is used on both rows.
  std::optional<int> 计算显示行(int unused, int slot, int row, int marker) const;
};

}  // namespace lor
