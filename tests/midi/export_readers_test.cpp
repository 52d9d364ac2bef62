// Exported files read by independent readers: the strict Standard MIDI
// File reader of python3-mido, and FluidSynth, which plays them to the end
// and sounds.
#include <gtest/gtest.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/AtomicFile.h"
#include "tests/RunProgram.h"
#include "tests/midi/ExportFixture.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace lor::test {
namespace {

// The same exported bytes and their reading by SmfParser, kept together so that the figures
// expected of the other readers come from the very file they get.
struct Exported {
  std::string name;
  std::string bytes;
  ReadFile read;
};

class ExportReadersTest : public MidiExportFixture {
 public:
  // Scores with what a file can hold: texts, percussion, ties, a repeat
  // with a volta, a tempo and a program change in the middle, two systems.
  std::vector<Exported> ExportSamples() {
    std::vector<Exported> out;
    // Exports the score as it stands at the call, so a score must be complete before its take.
    auto take = [&](const std::string& name) {
      Exported e{name, ExportBytes(), {}};
      e.read = SmfParser(e.bytes).Parse();
      out.push_back(std::move(e));
    };

    MakeScore(1, 1);
    SettingsSet[0].SetMeterNumerator = 3;
    Put(FirstColumn, 5, 0, 19).DegreeBit = 9;
    Line(0, "1 2 3 | 5 - 4 |");
    // At 130 bytes the first text is longer than the 127 that a one-byte MIDI length can state;
    // the other two hold characters of several bytes each.
    MidiExportInfo = {std::string(130, 'c'), "一曲", "说明"};
    take("melody");

    MakeScore(4, 2);
    // The texts outlive the export above, so they are emptied here.
    MidiExportInfo = {"", "", ""};
    SettingsSet[0].SetIsDrum[1] = 1;
    SettingsSet[0].SetProgram[1] = 38;
    SettingsSet[0].SetProgram[2] = 40;
    // Four voices to a system: rows 0 and 4 are voice 0 in the first and second system, rows 1 and
    // 5 voice 1.
    for (int row : {0, 4}) Line(row, "|: 1 2 | 3 4 :| 5 6 |");
    // In row 4 the columns run |: 4, 1 5, 2 6, | 7, 3 8, 4 9, :| 10, so the first ending covers 3
    // 4 and the repeat's bar line, in the second system only.
    Volta(4, 8, 10, "1.");
    for (int row : {1, 5}) Line(row, "1 1 | 1 1 | 1 1 |");
    Note(4, 2, 5).CellText = "延音头";
    Note(5, 2, 5).CellText = "延音尾";
    // The tied pair was put into columns 4 and 5 by hand; Line goes on from column 6 and leaves it
    // alone.
    nextColumn_[2] = 6;
    Line(2, "| 6 7 | 1 2 |");
    Line(6, "3 4 | 5 6 | 7 1 |");
    Line(3, "0 0 | 0 0 | 0 0 |");
    // A copy of the first entry, so that only the tempo and the program of voice 2 differ from it.
    SettingsSetEntry change = SettingsSet[0];
    change.SetTempo = 140;
    change.SetProgram[2] = 41;
    SettingsSet[3] = change;
    take("four voices");
    return out;
  }
};

std::string RunPython(const std::string& script, const std::vector<fs::path>& files) {
  std::vector<std::string> argv{LOR_PYTHON3, "-c", script};
  for (const fs::path& f : files) argv.push_back(f.string());
  const ProgramRun run = RunProgram(argv);
  // Errors are joined to the output, so a Python traceback spoils the comparison and shows in the
  // failure message.
  return run.output + run.errors;
}

TEST_F(ExportReadersTest, MidoReadsEveryTrackAndNote) {
  const test::TempFolder folder("lor_mido");
  std::vector<fs::path> files;
  std::ostringstream expected;
  for (const Exported& e : ExportSamples()) {
    files.push_back(folder / (std::to_string(files.size()) + ".mid"));
    ASSERT_TRUE(WriteFileAtomic(files.back(), e.bytes));
    // One line per file, in the order of the paths and laid out as the script prints it: format,
    // division, then the note count of each track.
    expected << e.read.Format << " " << e.read.Division;
    for (const auto& track : e.read.Tracks) expected << " " << Notes(track).size();
    expected << "\n";
  }
  // mido refuses bad lengths, running off a chunk and data bytes above 127.
  const std::string script =
      "import sys, mido\n"
      "for path in sys.argv[1:]:\n"
      "    f = mido.MidiFile(path)\n"
      "    counts = [sum(1 for m in t if m.type == \"note_on\" and m.velocity > 0) for t in f.tracks]\n"
      "    print(f.type, f.ticks_per_beat, *counts)\n";
  EXPECT_EQ(RunPython(script, files), expected.str()) << "python3-mido is installed by tools/install-deps.sh";
}

TEST_F(ExportReadersTest, FluidSynthPlaysTheFilesToTheirEnd) {
  fs::path soundFont;
  // If both files exist, the later in the list is used.
  for (const char* p : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
    if (fs::exists(p)) soundFont = p;
  ASSERT_FALSE(soundFont.empty()) << "timgm6mb-soundfont is installed by tools/install-deps.sh";
  for (int level = 0; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);

  for (const Exported& e : ExportSamples()) {
    SCOPED_TRACE(e.name);
    // Settings, synth and player are declared in this order because each uses the one before and
    // they are destroyed in reverse.
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings(new_fluid_settings(),
                                                                             delete_fluid_settings);
    // The player's clock follows the samples rendered, not the system timer, so the file plays as
    // fast as the loop below can render it.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth(new_fluid_synth(settings.get()),
                                                                   delete_fluid_synth);
    ASSERT_NE(fluid_synth_sfload(synth.get(), soundFont.c_str(), 1), FLUID_FAILED);
    std::unique_ptr<fluid_player_t, void (*)(fluid_player_t*)> player(new_fluid_player(synth.get()),
                                                                      delete_fluid_player);
    ASSERT_EQ(fluid_player_add_mem(player.get(), e.bytes.data(), e.bytes.size()), FLUID_OK);
    ASSERT_EQ(fluid_player_play(player.get()), FLUID_OK);

    constexpr int kBlock = 512;
    std::vector<float> left(kBlock), right(kBlock);
    double peak = 0;
    int blocks = 0;
    // The limit is 44100 * 120 / 512 = 10335 blocks, about two minutes of sound at 44100 Hz; a
    // player that never finishes leaves the loop there and fails the status check after it.
    while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING && blocks < 44100 * 120 / kBlock) {
      fluid_synth_write_float(synth.get(), kBlock, left.data(), 0, 1, right.data(), 0, 1);
      for (int i = 0; i < kBlock; ++i) peak = std::max({peak, std::fabs(double{left[i]}), std::fabs(double{right[i]})});
      ++blocks;
    }
    EXPECT_EQ(fluid_player_get_status(player.get()), FLUID_PLAYER_DONE);
    // The piece is as long as its longest track, so the latest of the tracks' last events is
    // compared with the player's total.
    std::uint32_t last = 0;
    for (const auto& track : e.read.Tracks) last = std::max(last, track.back().Tick);
    EXPECT_EQ(fluid_player_get_total_ticks(player.get()), static_cast<int>(last));
    EXPECT_GT(peak, 0.01) << "the notes sound";
  }
}

}  // namespace
}  // namespace lor::test
