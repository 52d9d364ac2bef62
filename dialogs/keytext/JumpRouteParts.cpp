/*
 * Keeps one digit per pass and rebuilds the route after each accepted choice: digits 2 in row 0
 * and 5 in row 3 give "2.5.".
 */
#include "dialogs/keytext/JumpRouteParts.h"

namespace lor {

void JumpRouteParts::Choose(int row, int digit) {
  if (row < 0 || row >= kPasses || digit < 0 || digit >= kDigits) return;
  parts_[static_cast<std::size_t>(row)] = std::to_string(digit);
  Build();
}

void JumpRouteParts::Clear() {
  for (std::string& part : parts_) part.clear();
  route_.clear();
}

void JumpRouteParts::Build() {
  route_.clear();
  for (const std::string& part : parts_)
    if (!part.empty()) route_ += part + ".";
}

}  // namespace lor
