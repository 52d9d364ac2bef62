#pragma once
// Damaged old staff files for the fuzz tests of both programs: mutated
// copies of good files, and the files whose values no score may hold, go
// through an import road. The targets are built with the sanitizers, so a
// value that reaches an integer conversion out of range fails the test.
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Initialisation.h"
#include "core/ScoreFile.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/core/file_mutation.h"
#include "tests/core/oldstaff_support.h"

#include <gtest/gtest.h>

namespace lor {

// Good old files of several shapes: voices, percussion, rows and records
// of every kind the import knows.
inline std::vector<std::string> OldStaffSeeds(const std::string& tag) {
  std::vector<Record> records;
  for (int row = 0; row <= 6; ++row) {
    records.push_back({3, 0, 0, 0, row % 2 ? 8 : 15, row});
    for (int c = 10; c < 80; c += 7)
      records.push_back({c, 10 + c % 25, c % 3 == 0 ? 3 : 0, 1 + c % 8, (c / 7) % 2 ? -1 : 1 + c % 3, row});
    records.push_back({45, 35, 0, 0, 4, row});
    records.push_back({50, 20, 0, 0, 7, row});
  }
  return {OldFile(records, {.tag = tag, .voices = 2, .lastRow = 6, .drumVoice = 1}),
          OldFile(records, {.tag = tag, .voices = 1, .lastRow = 8}), OldFile({}, {.tag = tag})};
}

// Runs `import` (true when it took the file) over `rounds` damaged files
// written to `dir`, then over the files no score may hold, which it must
// refuse with a message. A file taken into the score must save and read
// back as the program's own score file.
inline void FuzzOldStaffImport(const std::filesystem::path& dir, const std::string& tag, std::uint32_t seed,
                               int rounds, const std::function<bool(const std::string& path)>& import) {
  const std::vector<std::string> seeds = OldStaffSeeds(tag);
  std::mt19937 rng(seed);
  const std::string path = (dir / "old.mus").string();
  const std::string saved = (dir / "saved.mus").string();
  int imported = 0;
  for (int i = 0; i < rounds; ++i) {
    std::string bytes = seeds[static_cast<std::size_t>(i) % seeds.size()];
    const int changes = 1 + i % 4;
    for (int k = 0; k < changes; ++k) Mutate(bytes, rng);
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    dialogs::ClearAsked();
    if (!import(path)) continue;
    ++imported;
    ASSERT_TRUE(SaveScoreFile(saved)) << "round " << i;
    ResetScore();
    ASSERT_TRUE(LoadScoreFile(saved)) << "round " << i << ": " << (dialogs::Asked().empty() ? "" : dialogs::Asked().back().text);
  }
  EXPECT_GT(imported, rounds / 10) << "many damaged files still import";

  for (const RefusedOldFile& file : RefusedOldFiles()) {
    OldFileShape shape = file.shape;
    shape.tag = tag;
    ASSERT_TRUE(WriteFileAtomic(path, OldFile({{20, 23, 60, 4, -1, 0}}, shape)));
    dialogs::ClearAsked();
    EXPECT_FALSE(import(path)) << file.what;
    ASSERT_FALSE(dialogs::Asked().empty()) << file.what;
    EXPECT_NE(dialogs::Asked().back().text.find(file.reason), std::string::npos) << dialogs::Asked().back().text;
  }
}

}  // namespace lor
