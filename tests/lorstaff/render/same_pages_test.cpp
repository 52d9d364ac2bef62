// A score's printed pages are the preview's, whatever pages were drawn
// before: the preview of a freshly imported piano piece, the pages the
// printer dialog then offers and prints, and the preview again after the
// print lay out the same pages, each drawn to the same pixels (the preview's
// picture is what "输出图片" and "复制图片" take). The pieces are drawn from
// a seed: a right hand of sixteenths, dotted and plain eighths, triplets
// and quarters over a left hand of sixteenths and eighth triplets, in 2/2,
// 3/4 or 4/4.
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/PreviewLayout.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/TempFolder.h"
#include "tests/midi/SmfBytes.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/PreviewPage.h"
#include "tests/render/PrintedSheet.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kQuarterTicks = 384;

std::string HandsInTripletsAndSixteenths(unsigned seed, int bars) {
  std::mt19937 rng(seed);
  const auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  const int beats = pick(2, 4);
  // Two beats a bar are two halves.
  const int beat = beats == 2 ? 2 * kQuarterTicks : kQuarterTicks;
  const int bar = beats * beat;
  // The importer finds the bar by its accents.
  const auto accent = [&](int time) {
    return time % bar == 0 ? 110 : time % beat == 0 ? 95 : time % kQuarterTicks == 0 ? 85 : 70;
  };
  test::TrackEvents conductor, right, left;
  conductor.TimeSignature(0, beats, beats == 2 ? 1 : 2).Tempo(0, 500000).End();
  const int quarters = bars * bar / kQuarterTicks;
  for (int q = 0, time = 0; q < quarters; ++q) {
    const auto note = [&](int length) {
      right.Note(0, 0, pick(60, 93), static_cast<std::uint32_t>(length), accent(time));
      time += length;
    };
    switch (pick(0, 5)) {
      case 0: for (int i = 0; i < 4; ++i) note(kQuarterTicks / 4); break;
      case 1: note(kQuarterTicks / 2); note(kQuarterTicks / 2); break;
      case 2: note(kQuarterTicks * 3 / 4); note(kQuarterTicks / 4); break;
      case 3: for (int i = 0; i < 3; ++i) note(kQuarterTicks / 3); break;
      default: note(kQuarterTicks);
    }
  }
  const int low = pick(31, 43);
  for (int q = 0; q < quarters; ++q) {
    const int notes = pick(0, 2) != 0 ? 3 : 4;
    for (int i = 0; i < notes; ++i)
      left.Note(0, 1, low + pick(0, 16), static_cast<std::uint32_t>(kQuarterTicks / notes), i == 0 ? accent(q * kQuarterTicks) : 70);
  }
  right.End();
  left.End();
  return test::Header(1, 3, kQuarterTicks) + conductor.Chunk() + right.Chunk() + left.Chunk();
}

// The pages as first row, row after the last and drawing scale.
using Layout = std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, double>>;

Layout LaidOutPages() {
  Layout pages;
  for (const PrintedPage& page : PageTable) pages.push_back({{page.firstRow, page.lastRow}, page.scale});
  return pages;
}

struct Previewed {
  Layout pages;
  std::vector<QImage> pictures;
};

// Every page as the preview window steps through them.
Previewed PreviewEveryPage() {
  const PreviewLayoutScope window;
  Previewed previewed;
  for (std::int32_t page = 0; page <= LastPageHoldingMusic(); ++page) {
    QtSurface picture(794, 1123);
    if (const auto size = PreviewPageSize()) picture.Resize(size->width, size->height);
    test::DrawPreviewPage(picture, page);
    previewed.pictures.push_back(picture.RetainedImage().copy());
    if (page == 0) previewed.pages = LaidOutPages();
  }
  return previewed;
}

// Prints every page; the last page the printer dialog offered.
std::int32_t PrintEveryPage(Layout& printed) {
  std::int32_t offered = -1;
  PrintHooks = PrintJobHooks{};
  PrintHooks.AskPageOffset = [] { return true; };
  PrintHooks.ChoosePages = [&offered](std::int32_t last, PageChoice& chosen) {
    offered = last;
    chosen.clear();
    return true;
  };
  RecordingSurface printer(794, 1123, 15.0, true);
  test::PrintOn(printer);
  printed = LaidOutPages();
  return offered;
}

TEST(SamePages, ThePreviewThePrintAndThePreviewAfterItLayOutTheSamePages) {
  test::PageSession();
  const test::TempFolder folder("lor_same_pages");
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto file = folder / ("piece" + std::to_string(seed) + ".mid");
    std::ofstream(file, std::ios::binary) << HandsInTripletsAndSixteenths(seed, 32);
    dialogs::ClearQueue();
    std::string error;
    ASSERT_TRUE(test::PageSession().Load(file.string(), error)) << error;
    test::PageSession().SetZoom(100, 4);
    // The score as the program shows it after the import.
    test::PageSession().DrawPage(0);
    const Previewed first = PreviewEveryPage();
    Layout printed;
    EXPECT_EQ(PrintEveryPage(printed), static_cast<std::int32_t>(first.pictures.size()) - 1)
        << "the pages the printer dialog offers";
    EXPECT_EQ(printed, first.pages);
    const Previewed again = PreviewEveryPage();
    ASSERT_EQ(again.pages, first.pages);
    for (std::size_t page = 0; page < first.pictures.size(); ++page)
      EXPECT_TRUE(again.pictures[page] == first.pictures[page]) << "page " << page + 1;
  }
}

}  // namespace
}  // namespace lor
