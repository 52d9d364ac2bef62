// The keyboard windows over the main window: the MIDI output recorded, a
// test clock that each replay pass moves on by a millisecond, the keyboard's
// settings as at start and no side files of an earlier test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/MidiPorts.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "keyboard/KeyMapFiles.h"
#include "keyboard/KeyboardMessages.h"
#include "keyboard/KeyboardRecorder.h"
#include "keyboard/KeyboardSettingsFile.h"
#include "keyboard/KeyboardState.h"
#include "keyboard/KeyboardWindow.h"
#include "mainwin/MainWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MidiOut.h"
#include "playback/PlayClock.h"
#include "tests/mainwin/MainWindowFixture.h"

namespace lor::test {

// What a replay pass does besides moving the clock.
inline std::function<void()> DuringReplayPass;

struct SentMessage {
  int status, data1, data2;
  bool operator==(const SentMessage&) const = default;
};

class KeyboardWindowTest : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kStartMs = 500000;

  static void SetUpTestSuite() { StartMainWindow(); }
  void SetUp() override {
    FreshScore();
    for (const char* name : {"dzqj.ini", "savefil2j.ini", "zdy1", "zdy2", "zdy3", "zdy4"})
      std::filesystem::remove(DataFolder() / name);
    TestClock::Install(kStartMs);
    DuringReplayPass = nullptr;
    SetPlayYield([] {
      TestClock::Advance(1);
      QApplication::processEvents();
      if (DuringReplayPass) DuringReplayPass();
    });
    SetMidiOutTestSink(&sink);
    CloseMidiOut();
    ASSERT_EQ(OpenMidiOut(), 0);
    // A window an earlier case showed and closed without an event loop has
    // its activation still queued: it lands now, into the sink, not into
    // this case as the main window losing the keys held for entry.
    QApplication::processEvents();
    RestoreKeyboardDefaults();
    KeyboardForm = KeyboardFormState{};
    NewKeyboardRecording();
    KeyboardRecentFiles.fill(kEmptyRecentEntry);
    for (int slot : {si::KeyboardWindowActive, si::MidiKeyboardEntry, si::PcKeyboardEntry, si::KeyLearnMode,
                     si::KeyboardReplayOn, si::MetronomeOff, si::AccompBeat, si::KeyboardOctave, si::KeyTonic,
                     si::KeyboardProgram, si::AccompSoundToggle, si::KeyboardSettingsUnsaved, si::AccompPreviousBeat,
                     si::AccompCurrentBeat, si::ConvertPickMode})
      Settings[slot] = 0;
    Settings[si::KeyboardLayout] = 1;
    Settings[si::AccompMeter] = 4;
    Settings[si::AccompDrumNote] = 47;  // the start's drum, which a case may switch
    Settings[si::KeyboardVolume] = 127;
    Settings[si::KeyboardVelocityFactor] = 1;
    sink.Clear();
  }
  void TearDown() override {
    window.reset();
    UnloadKeyboardWindow();
    MainForm().Timer1->stop();
    SetPlayYield(nullptr);
    TestClock::Uninstall();
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    dialogs::ClearQueue();
    dialogs::ClearAsked();
  }

  // Opens the window as the menu would, but without waiting in it; its
  // beat is driven by the test.
  KeyboardWindow& Open() {
    window = std::make_unique<KeyboardWindow>(&MainForm());
    window->Timer1->stop();
    window->show();
    sink.Clear();
    return *window;
  }
  void CloseWindow() {
    window->close();
    window.reset();
  }

  static void Type(QWidget* target, Qt::Key key) {
    QTest::keyPress(target, key);
    QTest::keyRelease(target, key);
  }

  std::vector<SentMessage> Sent() const {
    std::vector<SentMessage> out;
    for (const MidiMessage& m : sink.Messages())
      out.push_back({m.bytes[0], m.bytes.size() > 1 ? m.bytes[1] : 0, m.bytes.size() > 2 ? m.bytes[2] : 0});
    return out;
  }
  std::vector<SentMessage> SentWith(int status) const {
    std::vector<SentMessage> out;
    for (const SentMessage& s : Sent())
      if (s.status == status) out.push_back(s);
    return out;
  }

  RecordingMidiSink sink;
  std::unique_ptr<KeyboardWindow> window;
};

}  // namespace lor::test
