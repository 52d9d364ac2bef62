#include "render/RedrawState.h"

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

}  // namespace lor
