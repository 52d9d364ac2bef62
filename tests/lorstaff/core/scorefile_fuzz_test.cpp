// Damaged "jianpuZuz#5.0" files: mutated copies of valid files go through
// Lorstaff's reader; this target is built with the address and undefined-
// behaviour sanitizers, so any read or write out of bounds fails the test.
#include <random>
#include <string>
#include <vector>

#include "lorstaff/core/ScoreFileContent.h"
#include "staff_score_support.h"
#include "tests/core/file_mutation.h"

namespace lor {
namespace {

using lorstaff::ApplyScoreFile;
using lorstaff::BuildScoreFile;
using lorstaff::ParseScoreFile;
using lorstaff::ScoreFileContent;

class StaffScoreFileFuzz : public StaffScoreTest {};

TEST_F(StaffScoreFileFuzz, DamagedFilesAreRefusedOrReadSafely) {
  std::vector<std::string> seeds;
  seeds.push_back(BuildScoreFile());
  FillDenseStaffScore(3, 2, 7);
  ScoreGrid.At(9, 20, 1).SymbolCode = 90;
  ScoreGrid.At(9, 20, 1).CellText = "字~宋体~";
  seeds.push_back(BuildScoreFile());

  std::mt19937 rng(20261214);
  int accepted = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = seeds[static_cast<std::size_t>(i) % seeds.size()];
    const int changes = 1 + i % 4;
    for (int k = 0; k < changes; ++k) Mutate(bytes, rng);

    ScoreFileContent content;
    std::string error;
    if (!ParseScoreFile(bytes, content, error)) {
      ASSERT_FALSE(error.empty()) << "iteration " << i;
      continue;
    }
    ++accepted;
    // Whatever the reader accepts must load, and what is then saved must
    // read again and save the same: the first save writes what was loaded.
    ResetScore();
    ApplyScoreFile(std::move(content));
    const std::string saved = BuildScoreFile();
    ScoreFileContent again;
    ASSERT_TRUE(ParseScoreFile(saved, again, error)) << "iteration " << i << ": " << error;
    ResetScore();
    ApplyScoreFile(std::move(again));
    ASSERT_EQ(BuildScoreFile(), saved) << "iteration " << i;
  }
  EXPECT_GT(accepted, 0) << "some mutations leave a readable file";
}

}  // namespace
}  // namespace lor
