// Everything drawn around the notes of a numbered page: row labels, the
// title block, staff row heads, metre changes, grace notes, octave extension
// lines and the furniture of a full redraw. The piece header has a file of
// its own (PieceHeader.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace lor::lornum {

// The grace notes around one main note, filled by the cell dispatch.
struct GraceNote {
  std::uint8_t digit = 0;
  std::int16_t noteCode = 0;
  std::uint8_t underlineCode = 0;
  std::int16_t octaveCode = 0;
};
struct GraceGroupRecord {
  std::int16_t mode = 0;  // 1 after the main note, 2 before it
  std::int16_t last = 0;
  std::array<GraceNote, 4> entries{};
};
extern GraceGroupRecord GraceGroup;
extern std::int32_t GraceGlyphCode;

void DrawRowLabels(std::int32_t row, std::int32_t displayRow);
void DrawTitleBlock();
void DrawTimeSignature(std::int32_t column, std::int32_t displayRow, std::int32_t row);
void DrawInstrumentLabel(std::int32_t column, std::int32_t displayRow, std::int32_t row);
void DrawBarNumber(std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot, std::int32_t row);
// The clef, key signature and (first system) metre at the start of a
// staff row; y is moved with the clefs drawn two slots off and ends on
// slot 23 in the first system.
void DrawRowStartSymbols(std::uint8_t clef, std::int16_t keySharps, std::int32_t& x, std::int32_t& y,
                         std::int32_t displayRow);
void DrawGraceNotes(std::int32_t column, std::int32_t slot, std::int32_t row);
void DrawDashedSpan(std::int32_t column, std::int32_t slot, std::int32_t row);
void DrawPageFurniture();

}  // namespace lor::lornum
