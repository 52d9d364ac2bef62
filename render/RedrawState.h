// Working values of one page redraw, refreshed at its start and read by the
// note, arc and furniture drawers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lor {

extern std::int32_t DrawColumnWidth;     // working column width, whole twips
extern std::int32_t DrawSlotHeight;      // working slot height, whole twips
extern std::int32_t RedrawNotationKind;  // 1 numbered only, 2 staff only, 3 mixed
extern std::int32_t PenX, PenY;          // where the redraw prints its own texts
extern std::array<std::string, 12> LyricVerses;

// Slot of the first lyric line.
extern std::int32_t LyricSlot;

// Hot spot of the tool cursor: hot spot x, y and the picture cell x, y.
extern std::array<std::int32_t, 4> CursorHotSpot;
// Sets CursorHotSpot from the armed note tool's degree.
void SetCursorHotSpot();

// The glyphs of the digits "0" to "7", 34..41.
inline constexpr std::int32_t kDigitZeroGlyph = 34;

// The digit glyph of a degree bit (34..41, "0" to "7"; the character is the
// glyph + 14): "0" for a rest, "1" (bit 1) to "7" (bit 64); `otherwise`
// for another byte.
std::int32_t DigitGlyphOfDegree(std::uint8_t degree, std::int32_t otherwise);

// The glyph register (CursorId) and hot spot of a numbered note of the
// voice by its degree bit: its digit, or a cross where a drum voice has no
// drum key of its own (a rest stays a 0); another byte keeps the glyph.
void SelectNumberedNoteGlyph(std::uint8_t degree, std::int32_t voice);
// The hot spot of a kind-20 mark by its degree bit.
void SelectKind20HotSpot(std::uint8_t degree);

}  // namespace lor
