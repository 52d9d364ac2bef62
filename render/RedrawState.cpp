/*
 * Holds the working values shared during a redraw and picks the tool cursor's glyph and hot spot
 * from a degree byte in which a single bit is set.
 */
#include "render/RedrawState.h"

#include "core/Settings.h"
#include "core/ToolState.h"

namespace lor {

std::int32_t DrawColumnWidth = 180;
std::int32_t DrawSlotHeight = 60;
std::int32_t RedrawNotationKind = 1;
std::int32_t PenX = 0;
std::int32_t PenY = 0;
std::array<std::string, 12> LyricVerses;
std::int32_t LyricSlot = 27;
std::array<std::int32_t, 4> CursorHotSpot{7, 17, 0, 0};

// The fourth value grows by 26 with each doubling of the degree from 1 to 32. A degree not listed,
// such as 64, keeps the previous hot spot.
void SetCursorHotSpot() {
    switch (CurrentDegree) {
        case 1: CursorHotSpot = {4, 6, 3, 3}; break;
        case 2: CursorHotSpot = {5, 17, 3, 29}; break;
        case 4: CursorHotSpot = {5, 17, 3, 55}; break;
        case 8: CursorHotSpot = {5, 17, 3, 81}; break;
        case 16: CursorHotSpot = {5, 17, 3, 107}; break;
        case 32: CursorHotSpot = {5, 17, 3, 133}; break;
        default: break;
    }
}

namespace {

constexpr std::int32_t kDrumCrossGlyph = 30;
constexpr std::uint8_t kRestBit = 128;

void SetHotSpot(std::int32_t x, std::int32_t y) {
    CursorHotSpot[0] = x;
    CursorHotSpot[1] = y;
}

}  // namespace

std::int32_t DigitGlyphOfDegree(std::uint8_t degree, std::int32_t otherwise) {
    if (degree == kRestBit) return kDigitZeroGlyph;
    // Degree 4 is 1 << 2, so k is 2 and the glyph is 34 + 1 + 2 = 37, the digit 3.
    for (int k = 0; k < 7; ++k)
        if (degree == 1 << k) return kDigitZeroGlyph + 1 + k;
    return otherwise;
}

void SelectNumberedNoteGlyph(std::uint8_t degree, std::int32_t voice) {
    CursorId = DigitGlyphOfDegree(degree, CursorId);
    SetHotSpot(degree == 1 ? 4 : 5, 17);
    // Comes after the digit is chosen because the cross replaces it.
    if (Settings[si::VoiceIsDrum + voice] != 0 && degree != kRestBit && Settings[si::VoiceDrumKey + voice] == 0)
        CursorId = kDrumCrossGlyph;
}

void SelectKind20HotSpot(std::uint8_t degree) {
    switch (degree) {
        case 4: SetHotSpot(3, 7); break;
        case 1: SetHotSpot(7, 1); break;
        case 16: SetHotSpot(5, 6); break;
        case 32: SetHotSpot(6, 7); break;
        case 2: SetHotSpot(7, 3); break;
        case 8: SetHotSpot(3, 4); break;
        default: break;
    }
}

}  // namespace lor
