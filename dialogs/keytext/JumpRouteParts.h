// The choices of the jump-route window: one digit 0..8 (or none) for each
// of the four passes through a jump mark, and the route built from them.
// They outlive the window, so marks placed after it closed still read the
// route.
#pragma once

#include <array>
#include <string>

namespace lor {

class JumpRouteParts {
 public:
  static constexpr int kPasses = 4;
  static constexpr int kDigits = 9;

  // Choice `digit` for pass `row` (0..3); a later choice in the same row
  // replaces it, and the route follows the choices at once, so a mark
  // placed before "确 定" takes them. Out-of-range arguments change nothing.
  void Choose(int row, int digit);
  // Every choice and the built route go.
  void Clear();

  const std::string& Part(int row) const { return parts_[static_cast<std::size_t>(row)]; }
  const std::string& JumpRoute() const { return route_; }

 private:
  // Builds JumpRoute from the choices: each chosen digit in pass order,
  // followed by ".", so the k-th digit stands at position 2k - 1 whatever
  // row it came from.
  void Build();

  std::array<std::string, kPasses> parts_;
  std::string route_;
};

// The program's one set of choices, read by the placement of jump marks.
inline JumpRouteParts JumpRouteChoices;

}  // namespace lor
