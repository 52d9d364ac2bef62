// What Lorstaff's page tests that read drawn pixels share: one render
// session for the test program, the page drawn in grey, and pixel helpers.
#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <utility>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/Settings.h"
#include "tests/render/ImageCompare.h"
#include "tests/render/SavedPicture.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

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

// The first page, `rows` rows a page, drawn at `zoom` % (above 100 %
// through the print path) and read back in grey from a PNG named `file`;
// an empty picture when it cannot be saved.
inline QImage DrawnStaffPageAt(int zoom, const std::string& file, int rows = 2) {
  StaffPageSession().SetZoom(100, rows);
  if (zoom == 100)
    StaffPageSession().DrawPage(0);
  else
    StaffPageSession().DrawPageEnlarged(0, zoom);
  QImage page;
  if (!SaveAndReadBack(StaffPageSession(), file, page)) return {};
  return page.convertToFormat(QImage::Format_Grayscale8);
}

// Holds a drawn picture against the reference picture `picture`.png in
// tests/lorstaff/render/reference, one a person has looked at: at most
// `share` of its pixels may differ. LOR_UPDATE_REFERENCES=1 writes the
// reference afresh.
inline void ExpectPictureMatchesReference(const QImage& page, const std::string& picture, double share) {
  const std::filesystem::path reference =
      std::filesystem::path(LOR_SOURCE_DIR) / "tests/lorstaff/render/reference" / (picture + ".png");
  const char* update = std::getenv("LOR_UPDATE_REFERENCES");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(page.save(QString::fromStdString(reference.string())));
  }
  const QImage expected(QString::fromStdString(reference.string()));
  ASSERT_FALSE(expected.isNull()) << reference;
  EXPECT_LT(DifferingShare(page, expected), share);
}

// The score's first page, `rows` rows, drawn at `zoom` % (above 100 through
// the print path) and held against its reference picture.
inline void ExpectStaffPageMatchesReference(const std::string& picture, int zoom, int rows, double share) {
  SCOPED_TRACE(picture);
  StaffPageSession().SetZoom(100, rows);
  if (zoom == 100)
    StaffPageSession().DrawPage(0);
  else
    StaffPageSession().DrawPageEnlarged(0, zoom);
  QImage drawn;
  ASSERT_TRUE(SaveAndReadBack(StaffPageSession(), picture + ".png", drawn));
  ExpectPictureMatchesReference(drawn, picture, share);
}

inline bool Dark(const QImage& grey, int x, int y) {
  return grey.rect().contains(x, y) && grey.constScanLine(y)[x] < 128;
}

// The screen pixel of a position in twips.
inline int Pixel(double twips) { return static_cast<int>(twips / 15); }

// Leftmost and rightmost dark pixel of rows [top, bottom] within x0..x1.
inline std::pair<int, int> InkSpan(const QImage& grey, int x0, int x1, int top, int bottom) {
  int left = x1 + 1, right = x0 - 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = x0; x <= x1; ++x)
      if (Dark(grey, x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

// The box of the pixels dark in one picture and not in the other.
inline QRect DifferingBox(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (Dark(a, x, y) != Dark(b, x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// Rows of dark pixels that run along most of the staff's length: the
// staff lines, top to bottom (a line two pixels thick counts once).
inline std::vector<int> StaffLineRows(const QImage& grey, int left, int right) {
  std::vector<int> rows;
  for (int y = 0; y < grey.height(); ++y) {
    int dark = 0;
    for (int x = left; x < right; ++x) dark += Dark(grey, x, y);
    if (dark <= (right - left) * 9 / 10) continue;
    if (rows.empty() || rows.back() + 1 < y) rows.push_back(y);
  }
  return rows;
}

// Layout option "显示速度": 0 when its box is ticked.
inline constexpr int kShowTempoOption = 1188;
// Layout option that hides the instrument names when 1.
inline constexpr int kHideInstrumentOption = 1182;

// The tempo mark stands clear above another mark under it (an octave mark,
// a tuplet's count): page(mark) draws the page with or without that mark,
// the tempo mark shown or not as the option is set.
inline void ExpectTempoMarkClearAbove(const std::function<QImage(bool mark)>& page) {
  const auto draw = [&page](bool tempo, bool mark) {
    Settings[kShowTempoOption] = tempo ? 0 : 1;
    return page(mark);
  };
  const QImage markOnly = draw(false, true);
  const QRect tempo = DifferingBox(draw(true, true), markOnly);
  const QRect mark = DifferingBox(markOnly, draw(false, false));
  Settings[kShowTempoOption] = 0;
  ASSERT_FALSE(tempo.isEmpty());
  ASSERT_FALSE(mark.isEmpty());
  EXPECT_LT(tempo.bottom() + 1, mark.top()) << "tempo to " << tempo.bottom() << ", the mark from " << mark.top();
  EXPECT_GE(tempo.top(), 0);
}

}  // namespace lor::test
