// Damaged score files: mutated copies of valid files of every version go
// through the reader; this target is built with the address and undefined-
// behaviour sanitizers, so any read or write out of bounds fails the test.
#include <random>
#include <string>
#include <vector>

#include "core/Initialisation.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "lornum/core/ScoreFileContent.h"
#include "platform/AtomicFile.h"
#include "tests/core/file_mutation.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  for (const char* name : {"v20.mjp", "v30.mjp", "v31.mjp", "v40.mjp", "v50.mjp", "v51.mjp"}) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(std::string(LOR_SOURCE_DIR) + "/tests/lornum/core/fixtures/" + name, bytes));
    seeds.push_back(bytes);
  }
  ResetScore();
  Settings[si::VoiceCount] = 2;
  SettingsSet[2].SetActive = 1;
  SettingsSet[2].SetIsDrum[20] = 1;
  for (int column = 3; column < 20; ++column) {
    ScoreCell& c = ScoreGrid.At(column, 17, column % 3);
    c.SymbolCode = -1;
    c.CellText = column % 2 ? "~圆滑头~0012~U~+5.95~0.38~+0.33~0.38" : "歌词,\r\n\"";
  }
  ScoreGrid.At(5, 45, 0).SymbolCode = 4;
  LyricsOfRow(1) = "一\r二";
  seeds.push_back(lornum::BuildScoreFile());
  return seeds;
}

TEST(ScoreFileFuzz, DamagedFilesAreRefusedOrReadSafely) {
  InitGlobals();
  const std::vector<std::string> seeds = Seeds();
  std::mt19937 rng(20261213);
  int accepted = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string bytes = seeds[static_cast<std::size_t>(i) % seeds.size()];
    const int changes = 1 + i % 4;
    for (int k = 0; k < changes; ++k) Mutate(bytes, rng);

    lornum::ScoreFileContent content;
    std::string error;
    if (!lornum::ParseScoreFile(bytes, lornum::ScoreFileShape{}, content, error)) {
      ASSERT_FALSE(error.empty()) << "iteration " << i;
      continue;
    }
    ++accepted;
    // Whatever the reader accepts must load, and what is then saved must
    // read again and save the same: the first save writes what was loaded.
    ResetScore();
    lornum::ApplyScoreFile(std::move(content), "fuzz.mjp");
    const std::string saved = lornum::BuildScoreFile();
    lornum::ScoreFileContent again;
    ASSERT_TRUE(lornum::ParseScoreFile(saved, lornum::ScoreFileShape{}, again, error))
        << "iteration " << i << ": " << error;
    ResetScore();
    lornum::ApplyScoreFile(std::move(again), "fuzz.mjp");
    ASSERT_EQ(lornum::BuildScoreFile(), saved) << "iteration " << i;
  }
  EXPECT_GT(accepted, 0) << "some mutations leave a readable file";
}

}  // namespace
}  // namespace lor
