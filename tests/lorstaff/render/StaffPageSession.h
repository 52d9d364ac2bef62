// What Lorstaff's page tests that read drawn pixels share: one render
// session for the test program, the page drawn in grey, and pixel helpers.
#pragma once

#include <QImage>
#include <filesystem>

#include "tools/renderpage/RenderSession.h"

namespace lor::test {

// Started before a test builds its score: the program's start makes a new
// one.
inline RenderSession& StaffPageSession() {
  static RenderSession session(MusicFontFolder(std::filesystem::path(LOR_BINARY_DIR) / "fonts"));
  return session;
}

// The first page at 100 %, `rows` rows a page, in grey.
inline QImage DrawnStaffPage(int rows = 2) {
  StaffPageSession().SetZoom(100, rows);
  StaffPageSession().DrawPage(0);
  return StaffPageSession().Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
}

inline bool Dark(const QImage& grey, int x, int y) {
  return grey.rect().contains(x, y) && grey.constScanLine(y)[x] < 128;
}

// The screen pixel of a position in twips.
inline int Pixel(double twips) { return static_cast<int>(twips / 15); }

}  // namespace lor::test
