#include "lorstaff/marks/PrintedBraceLayout.h"

#include <array>
#include <iterator>

namespace lor::lorstaff {

namespace {

constexpr std::int32_t kA4 = 0, k16K = 1, kAnyPaper = -1, kAnyRows = 0;

// A half the page break leaves alone sits on its staff as the half of a
// whole brace of the same size does: its lower half ends on the bottom
// line, its upper half starts at the top line. Sixteen rows a page take
// their own small brace on either paper: a 16K brace, sized for eight rows,
// would reach into the system above.
constexpr std::array<BraceLayout, 5> kLayouts{{
    {kAnyPaper, kAnyRows, 0, {}, {}, -385, -980},
    {kA4, 12, 18, -1400, -680, -345, -680},
    {k16K, kAnyRows, 22, -1742, -870, -380, -870},
    {k16K, 12, 17, -1305, -615, -345, -615},
    {kAnyPaper, 16, 15, -1130, -525, -345, -525},
}};

bool Matches(const BraceLayout& layout, std::int32_t paperKind, std::int32_t rowsPerPage) {
  return (layout.paperKind == kAnyPaper || layout.paperKind == paperKind) &&
         (layout.rowsPerPage == kAnyRows || layout.rowsPerPage == rowsPerPage);
}

}  // namespace

const BraceLayout& PrintedBraceLayoutFor(std::int32_t paperKind, std::int32_t rowsPerPage) {
  for (auto it = std::rbegin(kLayouts); it != std::rend(kLayouts); ++it)
    if (Matches(*it, paperKind, rowsPerPage)) return *it;
  return kLayouts.front();
}

}  // namespace lor::lorstaff
