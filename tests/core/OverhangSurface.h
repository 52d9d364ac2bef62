// A recording surface whose font's ink overhangs its advance, as italic
// and music glyphs do.
#pragma once

#include "platform/RecordingSurface.h"

namespace lor::test {

class OverhangSurface : public RecordingSurface {
 public:
  OverhangSurface(double twipsPerPixel, bool printer, bool trueType)
      : RecordingSurface(800, 600, twipsPerPixel, printer), trueType_(trueType) {}
  AbcWidths GetCharABCWidthsA(std::uint8_t) override { return {-2, 14, 3}; }
  int GetCharWidthA(std::uint8_t) override { return 11; }
  bool FontIsTrueType() override { return trueType_; }

 private:
  bool trueType_;
};

}  // namespace lor::test
