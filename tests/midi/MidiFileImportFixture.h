// The fixture of the whole-file MIDI import tests: a fresh score, the
// options window answered with the options a test chose (and what it was
// shown kept), the bytes of the fixture files, files written to a folder of
// the test's own, and a score open before an import that must be kept when
// the import is refused.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "midi/MidiImportHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/TempFolder.h"

namespace lor::midi_file_import {

namespace fs = std::filesystem;

// The bytes of a file of tests/midi/fixtures.
inline std::string FixtureBytes(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(test::MidiFixtureFile(name), bytes));
  return bytes;
}

class MidiFileImport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    ResetScore();
    ResetVoiceNotation(1);
    chosen_ = ImportOptions{};
    ShowMidiImportOptions = [this](const MidiImportInfo& info, ImportOptions& options) {
      shownInfo_ = info;
      options = chosen_;
    };
  }
  void TearDown() override { ShowMidiImportOptions = nullptr; }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }

  // A score to be kept: a note in the first bar and the title.
  void OpenScoreToKeep() {
    ScoreGrid.At(5, 23, 0).SymbolCode = kCodeNumberedNote;
    ScoreGrid.At(5, 23, 0).DegreeBit = 4;
    Settings[si::VoiceCount] = 3;
    ScoreTitle = "old";
  }
  void ExpectScoreKept() {
    EXPECT_EQ(ScoreGrid.Get(5, 23, 0).DegreeBit, 4);
    EXPECT_EQ(Settings.Int(si::VoiceCount), 3);
    EXPECT_EQ(ScoreTitle, "old");
  }

  ImportOptions chosen_;
  MidiImportInfo shownInfo_;
  const test::TempFolder scratch_{"lor_midi_import"};
  const fs::path folder_ = scratch_.path();
};

}  // namespace lor::midi_file_import
