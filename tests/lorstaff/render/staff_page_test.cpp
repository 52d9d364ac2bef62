// Lorstaff's staff pages drawn off screen: the print path must give the
// page the screen shows; pages against pictures a person has looked at.
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Settings.h"
#include "render/PageOptions.h"
#include "render/PrintTarget.h"
#include "tests/render/StaffScores.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/ImageCompare.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::DifferingShare;

double InkShare(const QImage& image) {
  const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
  std::size_t ink = 0;
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x) ink += g.constScanLine(y)[x] < 128;
  return static_cast<double>(ink) / (static_cast<double>(g.width()) * g.height());
}

TEST(LorstaffPages, PrintTargetMatchesScreen) {
  static RenderSession session(MusicFontFolder(fs::path(LOR_BINARY_DIR) / "fonts"));
  for (void (*build)() : {test::BuildTrebleInGMajor, test::BuildBeamedRhythms, test::BuildChordsWithSeconds,
                          test::BuildBassWithGraceNotes, test::BuildMixedScore}) {
    build();
    session.SetZoom(100, 2);
    session.DrawPage(0);
    const QImage screen = session.Picture().RetainedImage().copy();
    EXPECT_GT(InkShare(screen), 0.01);
    QtSurface preview(1, 1);
    session.DrawPagePrinted(0, preview);
    EXPECT_EQ(PrintMode, 0);
    EXPECT_LT(DifferingShare(screen, preview.RetainedImage()), 0.003);
  }
}

// A page of span marks, bar numbers and lyrics against a picture a person
// has looked at. LOR_UPDATE_REFERENCES=1 writes the picture afresh.
TEST(LorstaffPages, SpanMarksMatchReference) {
  static RenderSession session(MusicFontFolder(fs::path(LOR_BINARY_DIR) / "fonts"));
  // Bar numbers are the program's option, not the score's: no load resets
  // them, so the page turns them off again however the test ends.
  struct BarNumbersRestored {
    std::int32_t shown = ShowBarNumbers;
    ~BarNumbersRestored() { ShowBarNumbers = shown; }
  } restored;
  test::BuildSpanMarks();
  session.SetZoom(100, 4);
  session.DrawPage(0);
  const QImage page = session.Picture().RetainedImage().copy();
  test::ExpectPictureMatchesReference(page, "span_marks", 0.0001);
  // On paper the same marks, drawn with the printer's wider pens; the
  // wedges stand the wider pen's reach further from their notes, and the
  // verse under them with them; the next system, whose bar numbers keep
  // clear of that verse, stands as much lower.
  QtSurface preview(1, 1);
  session.DrawPagePrinted(0, preview);
  EXPECT_LT(DifferingShare(page, preview.RetainedImage()), 0.04);
}

// Pages of MIDI files made by other programs (see tests/midi/fixtures),
// imported and drawn, against pictures looked at beside an engraver's
// pages of the same sources: a 6/8 melody, a piano piece with chords over
// half notes, quarter and eighth triplets, triplets with rests, four
// flats in 2/4.
// LOR_UPDATE_REFERENCES=1 writes the pictures afresh.
TEST(LorstaffPages, ImportedPagesMatchReference) {
  static RenderSession session(MusicFontFolder(fs::path(LOR_BINARY_DIR) / "fonts"));
  for (const char* name : {"siciliana", "piano", "triplet_values", "rest_triplets", "fourflats"}) {
    SCOPED_TRACE(name);
    std::string error;
    ASSERT_TRUE(session.Load(std::string(LOR_SOURCE_DIR) + "/tests/midi/fixtures/" + name + ".mid", error)) << error;
    // Row numbers are for the screen only; without them the paper shows the same page.
    Settings[si::LayoutOptions + 1] = 1;
    session.SetZoom(100, 4);
    session.DrawPage(0);
    const QImage page = session.Picture().RetainedImage().copy();
    test::ExpectPictureMatchesReference(page, std::string("imported_") + name, 0.0001);
    // On paper the same page, its bar lines a pixel wider (and through
    // both staves of the piano's brace).
    QtSurface preview(1, 1);
    session.DrawPagePrinted(0, preview);
    EXPECT_LT(DifferingShare(page, preview.RetainedImage()), 0.004);
  }
}

}  // namespace
}  // namespace lor
