// The printed brace of Lorstaff's system start (code 252 of DrawBarCell on
// the print target): its size and the heights of its two halves
// (characters 115 and 116), by paper (PaperKind) and rows per printed page
// (RowsPerPage). The tighter rows of 12 and 16 a page and the narrower 16K
// paper take a brace of a fixed size, placed for them.
#pragma once

#include <cstdint>
#include <optional>

namespace lor::lorstaff {

// A brace's size and the tops of its halves, from the middle line of the
// staff the figure is drawn at. No value: the top that puts the half's
// middle on a quarter point of the span.
struct BraceLayout {
  std::int32_t paperKind;                      // -1: either paper
  std::int32_t rowsPerPage;                    // 0: any number
  double points;                               // times FontScale; 0: 24 points to a span of 1920 twips
  std::optional<double> bothUpper, bothLower;  // a brace of this row and the row above
  double lastUpper;                            // the page's last row, its group going on
  double firstLower;                           // the page's first row, its group come down
};

// The printed brace for the paper and rows a page: the last layout of the
// table that matches both.
const BraceLayout& PrintedBraceLayoutFor(std::int32_t paperKind, std::int32_t rowsPerPage);

}  // namespace lor::lorstaff
