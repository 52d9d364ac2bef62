// Steps of Lorstaff's print job (SetPaperSizeGlobals): two papers, A4 and
// 16K, at their own size, never scaled.
#pragma once

#include <cstdint>
#include <optional>

namespace lor::lorstaff {

// A printed page of a paper kind, twips, and how far its footer moves.
struct PrintPaper {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t footerOffsetY = 0;
};

// The paper of PaperKind 0 (A4) or 1 (16K); nothing for another value.
const PrintPaper* PaperOfKind(std::int32_t kind);

// PrintPageHeight from the paper option; another option value leaves it.
// Twelve or sixteen rows a page set PrintOffsetY as well, since the paper
// option puts back the spacing of eight.
void SetPaperSizeGlobals();

// The row-spacing change of a printed page holding twelve or sixteen rows
// (RowsPerPage) on the paper; nothing for eight, which keep the paper's.
std::optional<std::int32_t> PrintOffsetYForRows(std::int32_t rows, std::int32_t paperKind);

}  // namespace lor::lorstaff
