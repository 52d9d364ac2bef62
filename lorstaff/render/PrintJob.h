// Steps of Lorstaff's print job (SetPaperSizeGlobals): two papers, A4 and
// 16K, at their own size, never scaled.
#pragma once

#include <cstdint>
#include <optional>

namespace lor::lorstaff {

// A printed page of a paper kind, twips, how far its footer moves, and the
// row-spacing change of eight rows a page.
struct PrintPaper {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t footerOffsetY = 0;
  std::int32_t rowOffsetY = 0;
};

// The paper of PaperKind 0 (A4) or 1 (16K); nothing for another value.
const PrintPaper* PaperOfKind(std::int32_t kind);

// PrintPageHeight and PrintOffsetY from the paper option and RowsPerPage;
// another option value leaves them.
void SetPaperSizeGlobals();

// The row-spacing change of a printed page holding `rows` rows (8, 12 or
// 16; any other count as 8) on the paper; nothing for an unknown paper.
std::optional<std::int32_t> PrintOffsetYForRows(std::int32_t rows, std::int32_t paperKind);

}  // namespace lor::lorstaff
