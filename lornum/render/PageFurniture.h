// Everything drawn around the notes of a numbered page: row labels, the
// title block, metre changes and the furniture of a full
// redraw. The piece header has a file of its own (PieceHeader.h); staff rows
// take their heads, grace notes and extension lines from the shared staff
// drawers.
#pragma once

#include <cstdint>
#include <optional>

namespace lor::lornum {

void DrawRowLabels(std::int32_t row, std::int32_t displayRow);
void DrawTitleBlock();
// The title drawn over the rows of every page: twips from the note line of
// the page's first row, laid out at the base spacing, up to the bottom of
// the title's text; nothing when no title is drawn.
std::optional<double> TitleRoomOverFirstRow();
void DrawTimeSignature(std::int32_t column, std::int32_t displayRow, std::int32_t row);
void DrawInstrumentLabel(std::int32_t column, std::int32_t displayRow, std::int32_t row);
void DrawPageFurniture();

}  // namespace lor::lornum
