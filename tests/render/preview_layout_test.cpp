// A preview keeps the layout its first page made for the pages after, only
// while nothing it was made from changed: after the rows of a page are
// emptied, the spacing is widened or nothing happened at all, the next
// preview page is drawn as a preview that made its layout afresh draws it,
// in each program (this source is built into a test of each).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PreviewLayout.h"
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

// Sixteen bars of a melody over a bass that leaps far below the staff.
std::string Tune() {
  constexpr int kQuarter = 480;
  test::TrackEvents melody, bass;
  melody.TimeSignature(0, 4, 2).Tempo(0, 600000);
  for (int bar = 0; bar < 16; ++bar) {
    for (int beat = 0; beat < 4; ++beat) melody.Note(0, 0, 67 + (bar + beat) % 8, kQuarter);
    bass.Note(0, 1, bar % 2 == 0 ? 36 : 43, 4 * kQuarter);
  }
  melody.End();
  bass.End();
  return test::Header(1, 2, kQuarter) + melody.Chunk() + bass.Chunk();
}

// What a preview job drew, call by call, and the pages it laid out.
struct Drawn {
  std::vector<std::string> calls;
  std::vector<std::int32_t> pageStarts;
};

Drawn DrawPreview(std::int32_t page) {
  RecordingSurface picture(794, 1123);
  test::DrawPreviewPage(picture, page);
  Drawn drawn;
  for (const SurfaceCall& call : picture.Calls()) {
    std::string line = call.op + " " + call.text;
    for (const double arg : call.args) line += " " + std::to_string(arg);
    drawn.calls.push_back(line + " " + std::to_string(call.colour) + " " + std::to_string(call.width));
  }
  for (const PrintedPage& printed : PageTable) drawn.pageStarts.push_back(printed.firstRow);
  return drawn;
}

struct Change {
  const char* name;
  std::function<void()> make;
};

TEST(PreviewLayout, ANextPageIsDrawnAsAFreshPreviewDrawsIt) {
  const test::TempFolder folder("lor_preview_layout");
  const fs::path file = folder / "tune.mid";
  std::ofstream(file, std::ios::binary) << Tune();
  const Change changes[] = {
      {"nothing changed", [] {}},
      // The pages break elsewhere.
      {"the first page's rows emptied",
       [] {
         for (std::int32_t row = 0; row < PageTable.at(0).lastRow; ++row) ScoreGrid.ClearRow(row);
       }},
      // The page's systems are left out of print.
      {"the second page's rows emptied",
       [] {
         for (std::int32_t row = PageTable.at(1).firstRow; row < PageTable.at(1).lastRow; ++row) ScoreGrid.ClearRow(row);
       }},
      {"the spacing widened", [] { Settings[si::LineSpacingAdjust] += 900; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    dialogs::ClearQueue();
    std::string error;
    ASSERT_TRUE(test::PageSession().Load(file.string(), error)) << error;
    test::PageSession().SetZoom(100, 4);
    Drawn kept;
    {
      const PreviewLayoutScope preview;
      DrawPreview(0);
      change.make();
      kept = DrawPreview(1);
    }
    const Drawn fresh = DrawPreview(1);
    ASSERT_GE(fresh.pageStarts.size(), 2u);
    EXPECT_EQ(kept.pageStarts, fresh.pageStarts);
    EXPECT_EQ(kept.calls, fresh.calls);
  }
}

}  // namespace
}  // namespace lor
