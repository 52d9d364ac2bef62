/*
 * Prints the signs of a key signature one by one on the current output, each a fixed step right of
 * the last and at the height its table gives, and leaves the music font selected.
 */
#include "lornum/marks/KeySigDrawing.h"

#include <array>
#include <string>

#include "core/Helpers.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "marks/KeyTables.h"
#include "platform/Rounding.h"
#include "render/RedrawState.h"

namespace lor::lornum {

namespace {

constexpr const char* kMusicFace = "Lorfontw1";

}  // namespace

void DrawKeySigGlyphs(std::int32_t clef, std::int32_t, std::int32_t k, std::int32_t x, std::int32_t y) {
  if (k == 0) return;
  const double size = FontSlots[5].size * FontScale / 20 * 16;
  const double w = GlyphWidthTwips(kMusicFace, size, 53) / 2.0;
  const double h = GlyphHeight(kMusicFace, size, 53) / 2.0;
  const double off = ClefKeyOffset(clef) * SlotHeight;
  SetFontName(kMusicFace);
  SetFontSize(static_cast<float>(size));
  const bool sharps = k > 0;
  // A k of -9 gives 7 flats, which keeps the table index within 0 to 6.
  const int count = std::min(7, sharps ? k : -k);
  for (int i = 1; i <= count; ++i) {
    const int d =
        sharps ? kKeySharpSteps[static_cast<std::size_t>(i - 1)] : kKeyFlatSteps[static_cast<std::size_t>(i - 1)];
    SetCurrentX(RoundHalfEven(x + (w + 90.0 * (i - 1)) * Zoom));
    // The step is subtracted, so a larger one stands higher; taking off h centres the glyph on
    // that height.
    SetCurrentY(RoundHalfEven(off + y - static_cast<double>(d) * DrawSlotHeight - h));
    PrintText(std::string(1, static_cast<char>(sharps ? 51 : 53)));
  }
}

}  // namespace lor::lornum
