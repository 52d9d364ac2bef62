// Damaged MIDI files: mutated copies of the checked-in files go through the
// reader and, when it takes them, the whole import; and through the
// schedule of the jukebox's player. This target is built
// with the address and undefined-behaviour sanitizers, so a read or write
// out of bounds fails the test instead of passing unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImport.h"
#include "midi/SmfSchedule.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"

namespace lor {
namespace {

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LOR_SOURCE_DIR) / "tests/midi/fixtures")) {
    if (entry.path().extension() != ".mid") continue;
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(entry.path(), bytes));
    seeds.push_back(bytes);
  }
  std::sort(seeds.begin(), seeds.end());
  return seeds;
}

// The seeds in the order the import takes their damaged copies. A long
// seed (the sixteen parts of three thousand bars, which run past the
// score's rows) costs the import as much as dozens of the others, so it
// comes round once for every ten times each other seed does.
std::vector<const std::string*> ImportRounds(const std::vector<std::string>& seeds) {
  constexpr std::size_t kLongSeedBytes = 4096;
  constexpr int kRoundsPerLongSeed = 10;
  std::vector<const std::string*> rounds;
  for (int round = 0; round < kRoundsPerLongSeed; ++round)
    for (const std::string& seed : seeds)
      if (seed.size() <= kLongSeedBytes || round == 0) rounds.push_back(&seed);
  return rounds;
}

// One random change of the kinds a transfer or a careless writer makes,
// with values on and past the limits: lengths, delta times, status bytes.
void Mutate(std::string& bytes, std::mt19937& rng) {
  static const std::string kPieces[] = {std::string("\xFF\xFF\xFF\xFF\x7F", 5), std::string("\x80", 1),
                                        std::string("\xFF\x2F\x00", 3),        std::string("\x90\x3C", 2),
                                        std::string("MTrk\xFF\xFF\xFF\xFF", 8), std::string("\x00\x00", 2),
                                        std::string("\xF0\x8F\xFF", 3),        std::string("\xFF\x51\x03\x00\x00\x00", 6)};
  auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  if (bytes.empty()) return;
  const std::size_t at = pick(bytes.size());
  switch (pick(5)) {
    case 0: bytes[at] = static_cast<char>(pick(256)); break;
    case 1: bytes.insert(at, kPieces[pick(std::size(kPieces))]); break;
    case 2: bytes.erase(at, 1 + pick(16)); break;
    case 3: bytes.resize(at); break;
    default: {  // a stretch repeated, as a doubled block would be
      const std::size_t length = 1 + pick(std::min<std::size_t>(64, bytes.size() - at));
      bytes.insert(at, bytes.substr(at, length));
      break;
    }
  }
}

TEST(MidiImportFuzz, DamagedFilesAreRefusedOrImportedSafely) {
  InitGlobals();
  const std::vector<std::string> seeds = Seeds();
  ASSERT_FALSE(seeds.empty());
  const std::vector<const std::string*> rounds = ImportRounds(seeds);
  std::mt19937 rng(20261214);
  int imported = 0;
  for (int i = 0; i < 8000; ++i) {
    std::string bytes = *rounds[static_cast<std::size_t>(i) % rounds.size()];
    const int changes = rng() % 3 == 0 ? 2 + static_cast<int>(rng() % 3) : 1;
    for (int k = 0; k < changes; ++k) Mutate(bytes, rng);
    dialogs::ClearAsked();
    ResetScore();
    ResetVoiceNotation(i % 3 == 0 ? 0 : 1);
    std::string why;
    ResetMidiTables();
    if (ReadMidiTracks(bytes, why)) {
      if (ImportMidiToScore()) ++imported;
    } else {
      EXPECT_FALSE(why.empty());
    }
    ResetMidiTables();
  }
  EXPECT_GT(imported, 500) << "the mutations should leave many files readable";
}

TEST(MidiScheduleFuzz, DamagedFilesAreRefusedOrScheduledInOrder) {
  const std::vector<std::string> seeds = Seeds();
  ASSERT_FALSE(seeds.empty());
  std::mt19937 rng(20261215);
  int scheduled = 0;
  for (int i = 0; i < 8000; ++i) {
    std::string bytes = seeds[static_cast<std::size_t>(i) % seeds.size()];
    const int changes = rng() % 3 == 0 ? 2 + static_cast<int>(rng() % 3) : 1;
    for (int k = 0; k < changes; ++k) Mutate(bytes, rng);
    SmfSchedule s;
    std::string why;
    if (!BuildSmfSchedule(bytes, s, why)) {
      EXPECT_FALSE(why.empty());
      EXPECT_TRUE(s.Messages.empty());
      continue;
    }
    ++scheduled;
    double last = 0;
    for (const TimedMidiMessage& m : s.Messages) {
      ASSERT_GE(m.TimeMs, last) << "file " << i;
      ASSERT_LE(m.TimeMs, s.LengthMs) << "file " << i;
      ASSERT_GE(m.Message & 0xFF, 0x80u) << "file " << i;
      ASSERT_LT(m.Message & 0xFF, 0xF0u) << "file " << i;
      last = m.TimeMs;
    }
  }
  EXPECT_GT(scheduled, 500) << "the mutations should leave many files readable";
}

}  // namespace
}  // namespace lor
