#pragma once
// The values the line settings window collects for one row, and their way
// into and out of the row's record.
#include <cstdint>
#include <string>

#include "core/RowInfo.h"

namespace lor {

// Shown in the row-text box when the row has no text of its own; it is
// never stored as a row text.
inline constexpr const char* kRowTextPlaceholder = "声部文本";

struct LineSettingsChoice {
  std::int32_t rowKind = 0;
  std::int32_t spacing = 0;
  std::int32_t groupStyle = 0;  // 1, 2 or 3; 0 none
  std::int32_t ownGroup = 0;    // 1 = the row's group style overrides the voice's
  std::string text;
};

// What the window holds after loading the row: a group style outside 1..3
// and an own-group flag other than 1 read as 0; the placeholder reads as no
// text. Row kind and spacing are kept as stored, even where the controls
// cannot show them, so that closing the window does not change them.
LineSettingsChoice ChoiceFromRow(const RowRecord& row);

// The row text a text-box contents stands for.
std::string RowTextOfBox(const std::string& boxText);

// Writes the choice into the row; the row counts as having attributes of
// its own when any value is set. Returns whether the record changed.
bool WriteChoiceToRow(const LineSettingsChoice& choice, RowRecord& row);

}  // namespace lor
