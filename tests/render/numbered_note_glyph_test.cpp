// The glyph a numbered note's degree bit chooses while a page is drawn
// (SelectNumberedNoteGlyph), which both programs' cell drawing uses.
#include "core/Settings.h"
#include "core/ToolState.h"
#include "render/RedrawState.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

TEST(NumberedNoteGlyph, DigitsCrossesAndUnknownBytes) {
  struct Case {
    std::uint8_t degree;
    bool drumVoice;
    float drumKey;
    std::int32_t glyph;  // with 99 in the register before
    std::int32_t hotX;
  };
  const Case cases[] = {
      {128, false, 0, 34, 5},  // a rest is the digit 0
      {1, false, 0, 35, 4},    // "1" sits further left
      {64, false, 0, 41, 5},
      {3, false, 0, 99, 5},    // no degree: the register stays
      {4, true, 0, 30, 5},     // a drum voice without a key of its own: a cross
      {128, true, 0, 34, 5},   // but a rest stays a rest
      {4, true, 36, 37, 5},    // a drum key keeps the digit
  };
  constexpr std::int32_t kVoice = 2;
  for (const Case& c : cases) {
    Settings[si::VoiceIsDrum + kVoice] = c.drumVoice ? 1 : 0;
    Settings[si::VoiceDrumKey + kVoice] = c.drumKey;
    CursorId = 99;
    SelectNumberedNoteGlyph(c.degree, kVoice);
    EXPECT_EQ(CursorId, c.glyph) << int(c.degree) << " drum " << c.drumVoice;
    EXPECT_EQ(CursorHotSpot[0], c.hotX) << int(c.degree);
    EXPECT_EQ(CursorHotSpot[1], 17);
  }
  Settings[si::VoiceIsDrum + kVoice] = 0;
  Settings[si::VoiceDrumKey + kVoice] = 0;
}

}  // namespace
}  // namespace lor
