// Printing costs a page's worth a page, however long the score: a job
// compiles and lays out the score once, and a preview lays it out once for
// all the pages it steps through. Counted in the instructions the work
// executes (tests/InstructionCount.h), in each program (this source is
// built into a test of each): printing a piece eight times as long, eight
// times the pages, takes about eight times the instructions, and a preview
// page of it about the instructions of the same page of the short piece.
// Compiling the whole score for every page made both grow with the
// square of the length.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PreviewLayout.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/InstructionCount.h"
#include "tests/midi/SmfBytes.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/PreviewPage.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

// A hymn of `bars` bars in 4/4: a melody of quarters over a bass of halves,
// the same four bars again and again.
std::string Hymn(int bars) {
  constexpr int kQuarter = 480;
  test::TrackEvents melody, bass;
  melody.TimeSignature(0, 4, 2).Tempo(0, 600000);
  constexpr int kTune[] = {67, 69, 71, 72, 74, 72, 71, 69, 67, 71, 69, 67, 66, 67, 69, 67};
  constexpr int kRoots[] = {43, 50, 48, 43, 47, 50, 43, 43};
  for (int bar = 0; bar < bars; ++bar) {
    for (int beat = 0; beat < 4; ++beat) melody.Note(0, 0, kTune[(bar % 4) * 4 + beat], kQuarter);
    for (int half = 0; half < 2; ++half) bass.Note(0, 1, kRoots[(bar % 4) * 2 + half], 2 * kQuarter);
  }
  melody.End();
  bass.End();
  return test::Header(1, 2, kQuarter) + melody.Chunk() + bass.Chunk();
}

class PrintCostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::PageSession();
    dialogs::ClearQueue();
    PrintHooks = PrintJobHooks{};
    PrintHooks.AskPageOffset = [] { return true; };
    PrintHooks.ChoosePages = [](std::int32_t, PageChoice& pages) {
      pages.clear();
      return true;
    };
  }
  void TearDown() override {
    PrintHooks = PrintJobHooks{};
    PrintTarget = nullptr;
    PrintKind = 0;
  }

  // Opens the hymn of `bars` bars as the program imports it.
  void Open(int bars) {
    const fs::path file = folder_ / ("hymn" + std::to_string(bars) + ".mid");
    std::ofstream(file, std::ios::binary) << Hymn(bars);
    std::string error;
    ASSERT_TRUE(test::PageSession().Load(file.string(), error)) << error;
    test::PageSession().SetZoom(100, 4);
    // A spacing the user set is printed as set, so that a page of the long
    // piece holds what a page of the short one does: pages of the program's
    // own spacing are pressed to save one, as many as the whole piece allows.
    Settings[si::LineSpacingAdjust] = 30;
  }

  // Prints every page; the pages printed.
  std::int32_t PrintAll() {
    RecordingSurface printer(794, 1123, 2.4, true);
    PrintTarget = &printer;
    PrintKind = 1;
    EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
    PrintTarget = nullptr;
    return LastPageHoldingMusic() + 1;
  }

  // Draws preview page `page` on a picture of its own.
  void Preview(std::int32_t page) {
    RecordingSurface picture(794, 1123);
    test::DrawPreviewPage(picture, page);
  }

  const test::TempFolder scratch_{"lor_print_cost"};
  const fs::path folder_ = scratch_.path();
};

constexpr int kBars = 64;

TEST_F(PrintCostTest, PrintingEightTimesThePagesTakesAboutEightTimesTheInstructions) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  Open(kBars);
  PrintAll();
  std::int32_t fewPages = 0;
  const std::uint64_t few = test::InstructionsOf([&] { fewPages = PrintAll(); });
  Open(8 * kBars);
  PrintAll();
  std::int32_t manyPages = 0;
  const std::uint64_t many = test::InstructionsOf([&] { manyPages = PrintAll(); });
  ASSERT_GE(fewPages, 2);
  EXPECT_GE(manyPages, 7 * fewPages);
  EXPECT_LE(static_cast<double>(many) / manyPages, 1.10 * static_cast<double>(few) / fewPages)
      << few << " instructions for " << fewPages << " pages, " << many << " for " << manyPages;
}

TEST_F(PrintCostTest, APreviewPageTakesAboutTheSameInstructionsHoweverLongTheScore) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  std::uint64_t instructions[2] = {};
  for (const int bars : {kBars, 8 * kBars}) {
    Open(bars);
    const PreviewLayoutScope preview;
    // The first page lays the preview out; the next ones step through it.
    Preview(0);
    Preview(1);
    instructions[bars == kBars ? 0 : 1] = test::InstructionsOf([&] { Preview(1); });
  }
  EXPECT_LE(instructions[1], instructions[0] + instructions[0] / 8)
      << instructions[0] << " instructions for a page of " << kBars << " bars, " << instructions[1] << " for "
      << 8 * kBars;
}

}  // namespace
}  // namespace lor
