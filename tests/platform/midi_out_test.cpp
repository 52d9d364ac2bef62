#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/MidiOut.h"

namespace lor {
namespace {

using Bytes = std::vector<std::uint8_t>;

class MidiOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMidiOutTestSink(&sink_);
    ASSERT_EQ(midiOutOpen(&handle_, MIDI_MAPPER), MMSYSERR_NOERROR);
    ASSERT_NE(handle_, 0u);
  }
  void TearDown() override {
    midiOutClose(handle_);
    SetMidiOutTestSink(nullptr);
  }
  RecordingMidiSink sink_;
  MidiOutHandle handle_ = 0;
};

struct ShortMsgCase {
  std::uint32_t msg;
  int status;
  Bytes sent;  // empty: nothing reaches the device
};

TEST_F(MidiOutTest, ShortMessagesBecomeTheRightBytes) {
  const ShortMsgCase cases[] = {
      {0x647F90, MMSYSERR_NOERROR, {0x90, 0x7F, 0x64}},     // note on
      {0x00403C80, MMSYSERR_NOERROR, {0x80, 0x3C, 0x40}},   // note off
      {0x102AA3, MMSYSERR_NOERROR, {0xA3, 0x2A, 0x10}},     // key pressure
      {0x7F07BF, MMSYSERR_NOERROR, {0xBF, 0x07, 0x7F}},     // controller, channel 16
      {0x5518C9, MMSYSERR_NOERROR, {0xC9, 0x18}},           // program change: two bytes
      {0x5530D2, MMSYSERR_NOERROR, {0xD2, 0x30}},           // channel pressure: two bytes
      {0x4000E0, MMSYSERR_NOERROR, {0xE0, 0x00, 0x40}},     // pitch bend centre
      {0xAB647F90, MMSYSERR_NOERROR, {0x90, 0x7F, 0x64}},   // top byte is not part of it
      {0xFF8291, MMSYSERR_NOERROR, {0x91, 0x7F, 0x7F}},     // data above 127 is limited
      {0x00C83C, MMSYSERR_INVALPARAM, {}},                   // no status byte
      {0x000000, MMSYSERR_INVALPARAM, {}},
      {0x0000F0, MMSYSERR_INVALPARAM, {}},                   // System Exclusive needs a long message
      {0x0000F7, MMSYSERR_INVALPARAM, {}},
      {0x0000F4, MMSYSERR_INVALPARAM, {}},                   // undefined
      {0x0000FD, MMSYSERR_INVALPARAM, {}},
      {0x0000F8, MMSYSERR_NOERROR, {0xF8}},                  // clock: one byte
      {0x123456FF, MMSYSERR_NOERROR, {0xFF}},                // reset: one byte
      {0x1005F2, MMSYSERR_NOERROR, {0xF2, 0x05, 0x10}},      // song position
      {0x0003F3, MMSYSERR_NOERROR, {0xF3, 0x03}},            // song select
  };
  for (const ShortMsgCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "msg 0x" << c.msg);
    sink_.Clear();
    EXPECT_EQ(midiOutShortMsg(handle_, c.msg), c.status);
    std::vector<MidiMessage> got = sink_.Messages();
    if (c.sent.empty()) {
      EXPECT_TRUE(got.empty());
    } else {
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].bytes, c.sent);
    }
  }
}

TEST_F(MidiOutTest, SilenceAllSendsNotesOffAndSoundOffOnEveryChannel) {
  midiOutSilenceAll(handle_);
  std::vector<MidiMessage> got = sink_.Messages();
  ASSERT_EQ(got.size(), 32u);
  std::vector<int> notesOff(16), soundOff(16);
  for (const MidiMessage& m : got) {
    ASSERT_EQ(m.bytes.size(), 3u);
    ASSERT_EQ(m.bytes[0] & 0xF0, 0xB0);
    EXPECT_EQ(m.bytes[2], 0);
    if (m.bytes[1] == 123) ++notesOff[m.bytes[0] & 0x0F];
    if (m.bytes[1] == 120) ++soundOff[m.bytes[0] & 0x0F];
  }
  EXPECT_EQ(notesOff, std::vector<int>(16, 1));
  EXPECT_EQ(soundOff, std::vector<int>(16, 1));
  // The device stays usable.
  EXPECT_EQ(midiOutShortMsg(handle_, 0x403C90), MMSYSERR_NOERROR);
}

TEST_F(MidiOutTest, ClosedAndUnknownHandlesAreRefused) {
  MidiOutHandle second = 0;
  ASSERT_EQ(midiOutOpen(&second, 0), MMSYSERR_NOERROR);
  EXPECT_NE(second, handle_);
  EXPECT_EQ(midiOutClose(second), MMSYSERR_NOERROR);
  EXPECT_EQ(midiOutClose(second), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiOutShortMsg(second, 0x403C90), MMSYSERR_INVALHANDLE);
  midiOutSilenceAll(second);
  EXPECT_EQ(midiOutShortMsg(0, 0x403C90), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(sink_.Count(), 0u);
  // The other handle is untouched by the close.
  EXPECT_EQ(midiOutShortMsg(handle_, 0x403C90), MMSYSERR_NOERROR);
  EXPECT_EQ(sink_.Count(), 1u);

  EXPECT_EQ(midiOutOpen(nullptr, MIDI_MAPPER), MMSYSERR_INVALPARAM);
  MidiOutHandle bad = 99;
  EXPECT_EQ(midiOutOpen(&bad, -7), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(bad, 0u);
  EXPECT_NE(midiOutOpen(&bad, midiOutGetNumDevs() + 5), MMSYSERR_NOERROR);
  EXPECT_EQ(bad, 0u);
}

TEST_F(MidiOutTest, UnsetSinkReceivesNothingMore) {
  RecordingMidiSink other;
  SetMidiOutTestSink(&other);
  EXPECT_EQ(midiOutShortMsg(handle_, 0x403C90), MMSYSERR_NOERROR);
  SetMidiOutTestSink(nullptr);
  EXPECT_EQ(midiOutShortMsg(handle_, 0x403C80), MMSYSERR_NOERROR);
  EXPECT_EQ(other.Count(), 1u);
  EXPECT_EQ(sink_.Count(), 0u);
}

// MIDI thru from the input thread and the UI thread's own notes, while the UI
// thread closes and reopens the output as the player does when it stops.
TEST_F(MidiOutTest, SendsFromTwoThreadsSurviveCloseAndReopen) {
  std::atomic<MidiOutHandle> current{handle_};
  std::atomic<bool> done{false};
  auto sender = [&](std::uint8_t status) {
    while (!done.load()) midiOutShortMsg(current.load(), 0x403C00u | status);
  };
  std::thread thru(sender, 0x90);
  std::thread ui(sender, 0x81);
  for (int i = 0; i < 300 || sink_.Count() < 2000; ++i) {
    MidiOutHandle old = current.load();
    midiOutClose(old);
    MidiOutHandle fresh = 0;
    ASSERT_EQ(midiOutOpen(&fresh, MIDI_MAPPER), MMSYSERR_NOERROR);
    current.store(fresh);
  }
  done.store(true);
  thru.join();
  ui.join();
  handle_ = current.load();

  std::vector<MidiMessage> got = sink_.Messages();
  EXPECT_GT(got.size(), 0u);
  for (const MidiMessage& m : got) {
    ASSERT_EQ(m.bytes.size(), 3u);
    EXPECT_TRUE(m.bytes[0] == 0x90 || m.bytes[0] == 0x81);
    EXPECT_EQ(m.bytes[1], 0x3C);
    EXPECT_EQ(m.bytes[2], 0x40);
  }
}

TEST(MidiOutDevices, TheBuiltInSynthesizerIsAlwaysListed) {
  EXPECT_GE(midiOutGetNumDevs(), 1);
  EXPECT_FALSE(midiOutGetDevName(MIDI_MAPPER).empty());
  EXPECT_EQ(midiOutGetDevName(0), midiOutGetDevName(MIDI_MAPPER));
  EXPECT_EQ(midiOutGetDevName(midiOutGetNumDevs()), "");
  EXPECT_EQ(midiOutGetDevName(-3), "");
}

// A machine without sound output: the open reports it instead of crashing,
// and the program can go on silently.
TEST(MidiOutDevices, NoAudioOutputGivesAStatus) {
  ASSERT_EQ(setenv("LOR_AUDIO_DRIVER", "no-such-driver", 1), 0);
  MidiOutHandle handle = 77;
  const int status = midiOutOpen(&handle, MIDI_MAPPER);
  unsetenv("LOR_AUDIO_DRIVER");
  EXPECT_NE(status, MMSYSERR_NOERROR);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(midiOutShortMsg(handle, 0x403C90), MMSYSERR_INVALHANDLE);
  EXPECT_EQ(midiOutClose(handle), MMSYSERR_INVALHANDLE);
}

}  // namespace
}  // namespace lor
