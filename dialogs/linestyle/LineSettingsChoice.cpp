/*
 * Converts between a row's record and the values the window edits: loading tidies the group style,
 * own-group flag and text, and writing puts the five values back and derives the attribute flag
 * from them.
 */
#include "dialogs/linestyle/LineSettingsChoice.h"

namespace lor {

LineSettingsChoice ChoiceFromRow(const RowRecord& row) {
  LineSettingsChoice choice;
  choice.rowKind = row.RowKind;
  choice.spacing = row.ExtraHeight;
  // A stored style of 4 loads as 0, and is then written back as 0.
  choice.groupStyle = (row.GroupStyle >= 1 && row.GroupStyle <= 3) ? row.GroupStyle : 0;
  choice.ownGroup = row.UseGroupStyle == 1 ? 1 : 0;
  choice.text = RowTextOfBox(row.RowLabel);
  return choice;
}

std::string RowTextOfBox(const std::string& boxText) {
  return boxText == kRowTextPlaceholder ? std::string() : boxText;
}

bool WriteChoiceToRow(const LineSettingsChoice& choice, RowRecord& row) {
  const RowRecord before = row;
  row.RowKind = choice.rowKind;
  row.ExtraHeight = choice.spacing;
  row.UseGroupStyle = choice.ownGroup;
  row.GroupStyle = choice.groupStyle;
  row.RowLabel = choice.text;
  // A spacing of -15 alone is enough to set the flag; with all five values at their defaults it is
  // cleared.
  const bool anySet = !choice.text.empty() || choice.rowKind != 0 || choice.spacing != 0 ||
                      choice.ownGroup != 0 || choice.groupStyle != 0;
  row.HasAttributes = anySet ? 1 : 0;
  return !(row == before);
}

}  // namespace lor
