/*
 * Joins a text object's text and font properties into one record, with "~" ending each field.
 */
#include <string>

#include "edit/PlaceSymbolAtPoint.h"

namespace lor {

std::string TextObjectRecord(const TextObjectInput& input) {
  std::string text;
  // A "~" typed in the text would split the field, so its full-width form replaces it.
  for (char ch : input.text) {
    if (ch == '~')
      text += "～";
    else
      text += ch;
  }
  // Trailing zeros and a bare point go: 12.500000 becomes 12.5, 12.000000 becomes 12.
  std::string size = std::to_string(input.size);
  size.erase(size.find_last_not_of('0') + 1);
  if (!size.empty() && size.back() == '.') size.pop_back();
  return text + "~" + input.face + "~" + (input.bold ? "True" : "False") + "~" + (input.italic ? "True" : "False") +
         "~" + size + "~";
}

}  // namespace lor
