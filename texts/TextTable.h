#pragma once
// A window's text table: ordered assignments of texts to the window's title
// and to its controls, looked up by object name. Control-array elements are
// named "Name(i)". A later assignment to the same target wins.
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace lor {

enum class TextProperty {
  Caption,   // window title (empty target), button, label, group box, menu item
  Text,      // line edit, combo box or text editor contents
  ListItem,  // item `item` (0-based) of a list or combo box
};

struct TextAssignment {
  std::string target;
  TextProperty property = TextProperty::Caption;
  std::string text;
  int item = 0;
};

using TextTable = std::vector<TextAssignment>;

inline TextAssignment TitleOf(std::string text) { return {"", TextProperty::Caption, std::move(text)}; }
inline TextAssignment CaptionOf(std::string target, std::string text) {
  return {std::move(target), TextProperty::Caption, std::move(text)};
}
inline TextAssignment TextOf(std::string target, std::string text) {
  return {std::move(target), TextProperty::Text, std::move(text)};
}

// Runs the table on the window. Targets the window does not have are
// skipped: the windows carry only the controls they need.
void ApplyTextTable(QWidget& window, const TextTable& table);

}  // namespace lor
