#include "render/RedrawState.h"

namespace lor {

std::int32_t DrawColumnWidth = 180;
std::int32_t DrawSlotHeight = 60;
std::int32_t RedrawNotationKind = 1;
std::int32_t PenX = 0;
std::int32_t PenY = 0;
std::array<std::string, 12> LyricVerses;
std::int32_t LyricSlot = 27;
std::array<std::int32_t, 4> CursorHotSpot{7, 17, 0, 0};

}  // namespace lor
