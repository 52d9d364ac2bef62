// The list of drawn rows. Hidden, text and interlude rows are left out
// unless every row is shown (LineSettingsMode); all vertical coordinates
// walk this list.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Settings.h"

namespace lor {

// Entry 0 is -1; entry i + 1 is the grid row drawn at display row i.
extern std::vector<std::int32_t> VisibleRowMap;
// Entry r + 1: display index of the last shown row at or before grid row r.
extern std::vector<std::int32_t> RowToDisplayRow;

// The grid row shown at a display row; the display row itself when the map
// does not reach that far (no hidden rows there).
std::int32_t GridRowOfDisplayRow(std::int32_t displayRow);
// The display row of a grid row, 0 before the first shown row.
std::int32_t DisplayRowOfGridRow(std::int32_t row);

void RebuildVisibleRowMap();
void TrimEmptyPages();

// While it lives, a display row is the first one shown: a row measured so
// is placed without a walk over the rows before it, and its ink lies as
// far from its note line as wherever it stands.
class MeasuredAsFirstShown {
 public:
  explicit MeasuredAsFirstShown(std::int32_t displayRow) : saved_(Settings[si::FirstShownRow]) {
    Settings[si::FirstShownRow] = static_cast<float>(displayRow);
  }
  ~MeasuredAsFirstShown() { Settings[si::FirstShownRow] = saved_; }
  MeasuredAsFirstShown(const MeasuredAsFirstShown&) = delete;
  MeasuredAsFirstShown& operator=(const MeasuredAsFirstShown&) = delete;

 private:
  float saved_;
};

}  // namespace lor
