// What Lornum's page tests share: one render session for the test program,
// started before a test builds its score (the program's start makes a new
// one), and the pixel of the page picture a position in twips falls on.
#pragma once

#include <filesystem>

#include "platform/Rounding.h"
#include "tools/renderpage/RenderSession.h"

namespace lor::test {

inline RenderSession& NumberedPageSession() {
  static RenderSession session(MusicFontFolder(std::filesystem::path(LOR_BINARY_DIR) / "fonts"));
  return session;
}

// Twips to the picture's pixels, rounded half to even as the page is drawn.
inline int PagePixel(double twips) { return RoundHalfEven(twips / 15); }

}  // namespace lor::test
