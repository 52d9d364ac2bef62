// The pages of the score in the render session as the page tests of both
// programs read them: on the screen at 100 % and 200 % (a program
// without zoom draws larger through its print path) and on paper, with how
// many pixels a twip of the page's coordinates makes in each.
#pragma once

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qt/QtSurface.h"
#include "tests/render/SavedPicture.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor::test {

// The render session of a page test program, started before a test builds
// its score (the program's start makes a new one).
inline RenderSession& PageSession() {
  static RenderSession session(MusicFontFolder(std::filesystem::path(LOR_BINARY_DIR) / "fonts"));
  return session;
}

struct Drawing {
  const char* name;
  int zoom;
  bool paper;
};
inline constexpr Drawing kDrawings[] = {{"screen 100 %", 100, false}, {"screen 200 %", 200, false}, {"paper", 100, true}};

struct DrawnPage {
  QImage picture;
  double pixelsPerTwip = 1.0 / 15;
  double Px(double twips) const { return twips * pixelsPerTwip; }
};

// Page `index` of the score (0 the first), `rows` rows on it, saved as
// `name` in $LOR_PICTURE_DIR when that is set.
inline DrawnPage DrawPageOf(RenderSession& session, const Drawing& d, int rows, int index, const std::string& name) {
  namespace fs = std::filesystem;
  DrawnPage page;
  if (d.paper && (d.zoom == 100 || RenderSession::ZoomAvailable())) {
    session.SetZoom(d.zoom, rows);
    QtSurface sheet(1, 1);
    session.DrawPagePrinted(index, sheet);
    page.picture = sheet.RetainedImage().copy();
  } else if (!d.paper && (d.zoom == 100 || RenderSession::ZoomAvailable())) {
    session.SetZoom(d.zoom, rows);
    session.DrawPage(index);
    page.picture = session.Picture().RetainedImage().copy();
  } else {
    // A program without zoom draws larger through its print path, on
    // paper and on the screen.
    session.SetZoom(100, rows);
    session.DrawPageEnlarged(index, d.zoom);
    EXPECT_TRUE(SaveAndReadBack(session, name + "_enlarged.png", page.picture));
    page.pixelsPerTwip = d.zoom / 100.0 / 15;
  }
  if (const char* folder = std::getenv("LOR_PICTURE_DIR"); folder != nullptr)
    page.picture.save(QString::fromStdString(
        (fs::path(folder) / (std::string(RenderSession::ZoomAvailable() ? "lornum_" : "lorstaff_") + name + "_" +
                             std::to_string(d.zoom) + (d.paper ? "_paper" : "") + ".png"))
            .string()));
  return page;
}

// The score's first page, `rows` rows on it, saved as `name` in
// $LOR_PICTURE_DIR when that is set.
inline DrawnPage DrawFirstPage(RenderSession& session, const Drawing& d, int rows, const std::string& name) {
  return DrawPageOf(session, d, rows, 0, name);
}

}  // namespace lor::test
