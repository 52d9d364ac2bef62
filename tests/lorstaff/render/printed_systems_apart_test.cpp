// On a printed page no system runs into the next: however closely the
// page's rows are pressed to save a page, a system keeps room for the ink
// it draws beyond its staves (a bass's low ledger notes, the brackets of
// tuplets over high melodies, the counts of a left hand's triplets under
// it, as the import writes them), so that a strip of paper is left blank
// between its lowest ink and the highest ink of the system under it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QImage>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtSurface.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/midi/SmfBytes.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/PreviewPage.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

constexpr int kQuarter = 480;

// A piano piece in 2/4: in the right hand sixteenth triplets, each with
// the piece's highest note, over the staff; in the left hand a bass on
// each beat with the piece's lowest note below the staff, its other
// notes in the staff. The seed draws both extremes and the notes between.
// With `leftTriplets` the left hand plays eighth triplets in the upper half
// of its staff instead: their stems point down, and their counts hang
// under the staff.
std::string PianoPiece(unsigned seed, int bars, bool leftTriplets) {
  std::mt19937 rng(seed);
  const auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  const int highest = pick(84, 88), lowest = pick(31, 36);
  test::TrackEvents right, left;
  right.TimeSignature(0, 2, 2).Tempo(0, 600000);
  for (int beat = 0; beat < 2 * bars; ++beat) {
    const int top = pick(0, 2);
    // Under triplets the importer finds the beats by their accents.
    for (int third = 0; third < 6; ++third)
      right.Note(0, 0, third % 3 == top ? highest : pick(72, highest - 1), kQuarter / 6,
                 !leftTriplets ? 90 : third == 0 ? 110 : 80);
    if (!leftTriplets) {
      left.Note(0, 1, lowest, kQuarter / 2).Note(0, 1, pick(48, 55), kQuarter / 2);
      continue;
    }
    for (int third = 0; third < 3; ++third) left.Note(0, 1, pick(50, 57), kQuarter / 3, third == 0 ? 110 : 80);
  }
  right.End();
  left.End();
  return test::Header(1, 2, kQuarter) + right.Chunk() + left.Chunk();
}

bool Dark(const QImage& grey, int x, int y) { return grey.constScanLine(y)[x] < 128; }

// The pixel rows of the staff lines: rows dark along most of the page's
// width, a line two pixels thick counted once.
std::vector<int> StaffLines(const QImage& grey) {
  std::vector<int> lines;
  const int left = grey.width() / 5, right = grey.width() * 4 / 5;
  for (int y = 0; y < grey.height(); ++y) {
    int dark = 0;
    for (int x = left; x < right; ++x) dark += Dark(grey, x, y);
    if (dark <= (right - left) * 9 / 10) continue;
    if (lines.empty() || lines.back() + 1 < y) lines.push_back(y);
  }
  return lines;
}

bool BlankRow(const QImage& grey, int y) {
  for (int x = 0; x < grey.width(); ++x)
    if (Dark(grey, x, y)) return false;
  return true;
}

// Preview page `page` as the preview window draws it, in grey.
QImage PreviewPage(int page) {
  QtSurface picture(794, 1123);
  if (const auto size = PreviewPageSize()) picture.Resize(size->width, size->height);
  test::DrawPreviewPage(picture, page);
  return picture.RetainedImage().convertToFormat(QImage::Format_Grayscale8);
}

TEST(PrintedSystems, ABlankStripLiesBetweenEverySystemAndTheNext) {
  test::PageSession();
  const test::TempFolder folder("lor_systems_apart");
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    const bool leftTriplets = seed > 4;
    SCOPED_TRACE("seed " + std::to_string(seed) + (leftTriplets ? ", the left hand in triplets" : ""));
    const fs::path file = folder / ("piece" + std::to_string(seed) + ".mid");
    std::ofstream(file, std::ios::binary) << PianoPiece(seed, 32, leftTriplets);
    dialogs::ClearQueue();
    std::string error;
    ASSERT_TRUE(test::PageSession().Load(file.string(), error)) << error;
    test::PageSession().SetZoom(100, 4);
    ASSERT_EQ(VoicesPerSystem(), 2);
    const int last = [] {
      QtSurface probe(794, 1123);
      Settings[si::PreviewPage] = 999;
      PrintTarget = &probe;
      PrintKind = 4;
      PrintScore();
      PrintTarget = nullptr;
      PrintKind = 0;
      return Settings.Int(si::PreviewPage);
    }();
    int pairs = 0;
    for (int page = 0; page <= last; ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      const QImage grey = PreviewPage(page);
      const std::vector<int> lines = StaffLines(grey);
      ASSERT_EQ(lines.size() % 10, 0u);
      // Between the bass staff's bottom line of a system and the treble
      // staff's top line of the next.
      for (std::size_t next = 10; next < lines.size(); next += 10) {
        bool blank = false;
        for (int y = lines[next - 1] + 1; y < lines[next] && !blank; ++y) blank = BlankRow(grey, y);
        EXPECT_TRUE(blank) << "systems " << next / 10 << " and " << next / 10 + 1;
        ++pairs;
      }
    }
    EXPECT_GT(pairs, 0);
  }
}

}  // namespace
}  // namespace lor
