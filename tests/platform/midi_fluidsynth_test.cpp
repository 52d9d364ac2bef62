#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/MidiOut.h"
#include "platform/MidiOutFluidSynth.h"
#include "tests/ScopedEnv.h"
#include "tests/platform/SoundFontFiles.h"
#include "tests/platform/SynthLevel.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

// An engine without audio output, rendering on demand. The small SoundFont
// keeps the tests quick when it is installed.
class FluidRender : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string soundFont = fs::exists(test::kSmallSoundFont) ? test::kSmallSoundFont : FindSoundFont().string();
    if (soundFont.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    test::ScopedEnv env("LOR_SOUNDFONT", soundFont);
    int status = -1;
    std::string error;
    engine_ = FluidSynthEngine::Create(false, &status, &error);
    ASSERT_TRUE(engine_) << error;
  }

  // Root mean square of the next `ms` milliseconds of both channels.
  double Rms(int ms) { return test::SynthRms(*engine_, ms); }

  void Send(std::vector<std::uint8_t> bytes) { engine_->Send(bytes.data(), bytes.size()); }

  std::unique_ptr<FluidSynthEngine> engine_;
};

TEST_F(FluidRender, ANoteIsHeardOnMelodyAndDrumChannels) {
  EXPECT_LT(Rms(50), 1e-6);
  Send({0xC2, 40});          // violin on channel 3
  Send({0x92, 67, 110});
  EXPECT_GT(Rms(200), 1e-3);
  Send({0xB2, 120, 0});
  Rms(500);
  Send({0x99, 38, 120});     // snare on the percussion channel
  EXPECT_GT(Rms(100), 1e-3);
}

// Each way of ending a sounding note has to reach the synthesizer as such.
TEST_F(FluidRender, EveryStopMessageEndsTheNote) {
  const std::vector<std::vector<std::uint8_t>> stops = {
      {0x85, 60, 64},   // note off
      {0x95, 60, 0},    // note on with velocity 0
      {0xB5, 123, 0},   // all notes off
      {0xB5, 120, 0},   // all sound off
      {0xFF},           // system reset
  };
  for (const auto& stop : stops) {
    SCOPED_TRACE(::testing::Message() << std::hex << "status 0x" << int(stop[0]) << " " << int(stop.size() > 1 ? stop[1] : 0));
    Send({0xC5, 48});   // strings: they sound for as long as the key is held
    Send({0x95, 60, 100});
    Rms(300);
    const double playing = Rms(100);
    ASSERT_GT(playing, 1e-3);
    Send(stop);
    Rms(2500);  // release and reverb die away
    EXPECT_LT(Rms(100), playing * 0.02);
    engine_->Reset();
  }
}

TEST_F(FluidRender, ResetCutsEverythingAtOnce) {
  Send({0x90, 60, 100});
  Send({0x91, 64, 100});
  Send({0xB0, 64, 127});  // sustain pedal down: a note-off alone would not stop it
  Send({0x80, 60, 0});
  Rms(300);
  engine_->Reset();
  Rms(1500);  // reverb tail
  EXPECT_LT(Rms(100), 1e-5);
}

TEST(FluidSynthSoundFont, EnvironmentChoiceAndBrokenFiles) {
  const test::TempFolder dir("lor_sf");
  const fs::path broken = dir / "broken.sf2";
  std::ofstream(broken) << "RIFF but not a SoundFont";
  {
    test::ScopedEnv env("LOR_SOUNDFONT", broken.string());
    EXPECT_EQ(FindSoundFont(), broken);
    int status = MMSYSERR_NOERROR;
    std::string error;
    EXPECT_FALSE(FluidSynthEngine::Create(false, &status, &error));
    EXPECT_NE(status, MMSYSERR_NOERROR);
    EXPECT_FALSE(error.empty());
  }
  {
    // A missing file falls back to the installed ones.
    test::ScopedEnv env("LOR_SOUNDFONT", (dir / "missing.sf2").string());
    const fs::path found = FindSoundFont();
    EXPECT_NE(found, dir / "missing.sf2");
    if (!found.empty()) {
      EXPECT_TRUE(fs::exists(found));
    }
  }
}

}  // namespace
}  // namespace lor
