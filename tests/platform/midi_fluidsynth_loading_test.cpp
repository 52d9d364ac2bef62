// The built-in synthesizer reads its SoundFont on a worker thread: the
// program starts without waiting, and what is sent meanwhile is kept and
// played once the SoundFont is in.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/MidiOut.h"
#include "platform/MidiOutFluidSynth.h"
#include "platform/SoundFontGate.h"
#include "tests/platform/SoundFontFiles.h"
#include "tests/platform/SynthLevel.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

const char* kLargeSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

std::unique_ptr<FluidSynthEngine> StartWith(const char* soundFont) {
  setenv("LOR_SOUNDFONT", soundFont, 1);
  int status = -1;
  std::string error;
  auto engine = FluidSynthEngine::Start(false, &status, &error);
  unsetenv("LOR_SOUNDFONT");
  EXPECT_TRUE(engine) << error;
  return engine;
}

// True once a read of a SoundFont waits at the gate; false when none has
// after a long while.
bool AReadWaitsAtTheGate() {
  for (int i = 0; i < 3000 && SoundFontLoadsWaiting() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return SoundFontLoadsWaiting() == 1;
}

int ProgramOf(FluidSynthEngine& engine, int channel) {
  int font = 0, bank = 0, preset = 0;
  fluid_synth_get_program(engine.Synth(), channel, &font, &bank, &preset);
  return preset;
}

TEST(FluidSynthLoading, WhatIsSentWhileLoadingIsPlayedOnceTheSoundFontIsIn) {
  if (!fs::exists(test::kSmallSoundFont)) GTEST_SKIP() << "TimGM6mb not installed";
  auto engine = StartWith(test::kSmallSoundFont);
  ASSERT_TRUE(engine);
  const std::vector<std::vector<std::uint8_t>> early = {
      {0xC2, 40}, {0xC3, 10}, {0xFF}, {0xC4, 73}, {0xB4, 7, 30}, {0x94, 60, 100}};
  for (const auto& m : early) engine->Send(m.data(), m.size());
  std::string error;
  ASSERT_TRUE(engine->WaitLoaded(&error)) << error;
  EXPECT_TRUE(engine->Loaded());
  EXPECT_EQ(ProgramOf(*engine, 4), 73) << "kept and applied";
  EXPECT_EQ(ProgramOf(*engine, 2), 0) << "the reset undid what came before it";
  EXPECT_GT(test::SynthRms(*engine, 100), 1e-4) << "a note sent before the SoundFont was in sounds once it is";
}

// A start holds the SoundFont back until its window shows: an engine
// started meanwhile has its read wait at the gate with no SoundFont, keeps
// a note sent to it, and reads the SoundFont and plays the note once the
// loads are released.
TEST(FluidSynthLoading, HeldLoadsWaitForTheRelease) {
  if (!fs::exists(test::kSmallSoundFont)) GTEST_SKIP() << "TimGM6mb not installed";
  HoldSoundFontLoads();
  auto engine = StartWith(test::kSmallSoundFont);
  ASSERT_TRUE(engine);
  const std::uint8_t note[3] = {0x90, 64, 110};
  engine->Send(note, 3);
  // The read stands at the gate however long it took to get there; a read
  // that went past it would load the SoundFont instead.
  ASSERT_TRUE(AReadWaitsAtTheGate());
  EXPECT_FALSE(engine->Loaded());
  EXPECT_EQ(fluid_synth_sfcount(engine->Synth()), 0) << "no SoundFont read while held";
  ReleaseSoundFontLoads();
  ASSERT_TRUE(engine->WaitLoaded());
  EXPECT_EQ(SoundFontLoadsWaiting(), 0);
  EXPECT_EQ(fluid_synth_sfcount(engine->Synth()), 1);
  EXPECT_GT(test::SynthRms(*engine, 100), 1e-4);
}

// A program that ends before its window shows leaves without the
// SoundFont: the engine goes at once, its worker with it.
TEST(FluidSynthLoading, AnEngineGoneWhileHeldDoesNotWaitForTheRelease) {
  if (!fs::exists(test::kSmallSoundFont)) GTEST_SKIP() << "TimGM6mb not installed";
  HoldSoundFontLoads();
  auto engine = StartWith(test::kSmallSoundFont);
  ASSERT_TRUE(engine);
  const std::uint8_t note[3] = {0x90, 64, 110};
  engine->Send(note, 3);
  engine.reset();
  ReleaseSoundFontLoads();
  auto other = StartWith(test::kSmallSoundFont);
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->WaitLoaded());
}

// An engine closed while its SoundFont still loads goes at once, without
// waiting for the load (how long closing takes is measured by
// BM_EngineGoneWhileLoading); another engine meanwhile works normally.
TEST(FluidSynthLoading, AnEngineGoneWhileLoadingDoesNotWait) {
  const char* soundFont = fs::exists(kLargeSoundFont) ? kLargeSoundFont : test::kSmallSoundFont;
  if (!fs::exists(soundFont)) GTEST_SKIP() << "no SoundFont installed";
  auto engine = StartWith(soundFont);
  ASSERT_TRUE(engine);
  const std::uint8_t program[2] = {0xC0, 5};
  engine->Send(program, 2);
  engine.reset();
  if (fs::exists(test::kSmallSoundFont)) {
    auto other = StartWith(test::kSmallSoundFont);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->WaitLoaded());
  }
}

std::size_t ThreadCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// The SoundFont is read on the loading thread alone: no team of helper
// threads is left behind to spin beside the program.
TEST(FluidSynthLoading, LoadingLeavesNoHelperThreads) {
  if (!fs::exists(test::kSmallSoundFont)) GTEST_SKIP() << "TimGM6mb not installed";
  const std::size_t before = ThreadCount();
  auto engine = StartWith(test::kSmallSoundFont);
  ASSERT_TRUE(engine);
  ASSERT_TRUE(engine->WaitLoaded());
  // The loading thread itself may not have ended yet.
  EXPECT_LE(ThreadCount(), before + 1);
}

TEST(FluidSynthLoading, AFileThatIsNoSoundFontFailsAtOnce) {
  const test::TempFolder dir("lor_sfload");
  const fs::path fake = dir / "fake.sf2";
  { std::ofstream(fake, std::ios::binary) << std::string("RIFF\x10\0\0\0WAVEfmt ", 16); }
  EXPECT_FALSE(LooksLikeSoundFont(fake));
  EXPECT_FALSE(LooksLikeSoundFont(dir / "missing.sf2"));
  if (fs::exists(test::kSmallSoundFont)) {
    EXPECT_TRUE(LooksLikeSoundFont(test::kSmallSoundFont));
  }
  setenv("LOR_SOUNDFONT", fake.c_str(), 1);
  int status = MMSYSERR_NOERROR;
  std::string error;
  EXPECT_FALSE(FluidSynthEngine::Start(false, &status, &error));
  EXPECT_EQ(status, MMSYSERR_NODRIVER);
  unsetenv("LOR_SOUNDFONT");
}

}  // namespace
}  // namespace lor
