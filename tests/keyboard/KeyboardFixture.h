// The keyboard's engine on its own: program defaults as at start, the MIDI
// output recorded, a test clock, and the side files in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/MidiPorts.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "keyboard/KeyboardRecorder.h"
#include "keyboard/KeyboardSettingsFile.h"
#include "keyboard/KeyboardState.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MidiOut.h"
#include "tests/TempFolder.h"

namespace lor::test {

// A sent message as status, first and second data byte, and when.
struct Sent {
  int status = 0;
  int data1 = 0;
  int data2 = 0;
  std::uint64_t time = 0;
  // Leaves `time` out, so a test can compare an expected list without knowing when each message
  // went out.
  bool operator==(const Sent& o) const { return status == o.status && data1 == o.data1 && data2 == o.data2; }
};

// Removed when the program ends.
inline std::filesystem::path KeyboardDataFolder() {
  static const test::TempFolder folder("lor_keyboard");
  // The static initialiser sets the variable once, on the first call, replacing any value already
  // in the environment.
  [[maybe_unused]] static const bool pointed = ::setenv("LOR_DATA_DIR", folder.path().c_str(), 1) == 0;
  return folder.path();
}

class KeyboardTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kStartMs = 100000;

  void SetUp() override {
    // Called first so that LOR_DATA_DIR points at the scratch folder before the engine is set up.
    // The folder outlives each test, so the loop below empties it.
    KeyboardDataFolder();
    for (const auto& entry : std::filesystem::directory_iterator(KeyboardDataFolder()))
      std::filesystem::remove_all(entry.path());
    Hooks = CoreHooks{};
    Hooks.KeyboardDefaults = RestoreKeyboardDefaults;
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    TestClock::Install(kStartMs);
    SetMidiOutTestSink(&sink);
    InitGlobals();
    KeyboardForm = KeyboardFormState{};
    // These resets follow InitGlobals, so whatever it put in these slots does not last into the
    // test.
    Settings.Clear(si::AccompPreviousBeat, si::AccompAccentsOff);
    Settings.Clear(si::KeyMap, si::KeyMap + 50);
    for (int slot : {si::KeyboardWindowActive, si::MidiKeyboardEntry, si::KeyLearnMode, si::KeyboardReplayOn,
                     si::MetronomeOff, si::AccompBeat, si::KeyboardOctave, si::KeyTonic})
      Settings[slot] = 0;
    NewKeyboardRecording();
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_EQ(OpenMidiOut(), 0);
    // Drops anything sent while the port opened, so a test sees only its own messages.
    sink.Clear();
  }
  void TearDown() override {
    // Closed while the sink is still installed, so anything sent on closing is recorded; the
    // pointer is then cleared before `sink` is destroyed.
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    TestClock::Uninstall();
    Hooks = CoreHooks{};
    dialogs::ClearQueue();
  }

  std::vector<Sent> SentMessages() const {
    std::vector<Sent> out;
    for (const MidiMessage& m : sink.Messages()) {
      Sent s;
      // Missing bytes read as 0: the two bytes 0xC0, 5 become {0xC0, 5, 0}.
      s.status = m.bytes.empty() ? 0 : m.bytes[0];
      s.data1 = m.bytes.size() > 1 ? m.bytes[1] : 0;
      s.data2 = m.bytes.size() > 2 ? m.bytes[2] : 0;
      s.time = m.timeMs;
      out.push_back(s);
    }
    return out;
  }
  // The messages with this status byte.
  std::vector<Sent> SentWith(int status) const {
    // The whole status byte must match, channel included: 0x90 does not find 0x91.
    std::vector<Sent> out;
    for (const Sent& s : SentMessages())
      if (s.status == status) out.push_back(s);
    return out;
  }
  static void MapKey(int pianoKey, int pcKeyCode) { Settings[si::KeyMap + pianoKey] = static_cast<float>(pcKeyCode); }

  RecordingMidiSink sink;
};

}  // namespace lor::test
