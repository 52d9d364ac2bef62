#include "lornum/marks/KeySigDrawing.h"

#include <array>
#include <string>

#include "core/Helpers.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "render/RedrawState.h"

namespace lor::lornum {

namespace {

constexpr const char* kMusicFace = "Lorfontw1";
constexpr std::array<int, 7> kSharpSteps{6, 3, 7, 4, 1, 5, 2};  // F C G D A E B
constexpr std::array<int, 7> kFlatSteps{2, 5, 1, 4, 0, 3, -1};  // B E A D G C F

int ClefOffset(std::int32_t clef) {
  switch (clef) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 4;
    case 5: return 6;
    default: return 0;
  }
}

}  // namespace

void DrawKeySigGlyphs(std::int32_t clef, std::int32_t, std::int32_t k, std::int32_t x, std::int32_t y) {
  if (k == 0) return;
  const double size = FontSlots[5].size * FontScale / 20 * 16;
  const double w = GlyphWidthTwips(kMusicFace, size, 53) / 2.0;
  const double h = GlyphHeight(kMusicFace, size, 53) / 2.0;
  const double off = ClefOffset(clef) * SlotHeight;
  SetFontName(kMusicFace);
  SetFontSize(static_cast<float>(size));
  const bool sharps = k > 0;
  const int count = std::min(7, sharps ? k : -k);
  for (int i = 1; i <= count; ++i) {
    const int d = sharps ? kSharpSteps[static_cast<std::size_t>(i - 1)] : kFlatSteps[static_cast<std::size_t>(i - 1)];
    SetCurrentX(RoundHalfEven(x + (w + 90.0 * (i - 1)) * Zoom));
    SetCurrentY(RoundHalfEven(off + y - static_cast<double>(d) * DrawSlotHeight - h));
    PrintText(std::string(1, static_cast<char>(sharps ? 51 : 53)));
  }
}

}  // namespace lor::lornum
