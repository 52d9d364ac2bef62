/*
 * Checks MIDI input on its way from raw bytes to a callback on the UI thread. The relay tests hand
 * bytes to Receive, from the test thread or from several threads, and the callback is expected to
 * wait until the test thread calls DrainUiJobs. Because the test thread plays the UI thread, the
 * results can be collected in a plain vector without a lock. The port tests cover listing, name
 * matching, opening and closing, and end with a round trip through the sequencer, where DoEvents
 * does the pumping.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <rtmidi/RtMidi.h>

#include "platform/AlsaHelpers.h"
#include "platform/EventLoop.h"
#include "platform/MidiIn.h"
#include "platform/MidiInRelay.h"

namespace lor {
namespace {

struct Delivered {
  std::uint32_t msg;
  std::uint32_t timeMs;
  std::thread::id thread;
};

class MidiInRelayTest : public ::testing::Test {
 protected:
  // The job queue outlives a single test, so leftovers are run off before a relay exists and
  // cannot be mixed with this test's deliveries.
  void SetUp() override { DrainUiJobs(); }
  // The callback keeps a pointer to the fixture and records the calling thread, so that a delivery
  // made straight from an input thread shows up in the results.
  MidiInCallback Collect() {
    return [this](std::uint32_t msg, std::uint32_t timeMs) {
      got_.push_back({msg, timeMs, std::this_thread::get_id()});
    };
  }
  std::vector<Delivered> got_;
};

TEST_F(MidiInRelayTest, ChannelMessagesArePackedSystemMessagesIgnored) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    bool delivered;
    std::uint32_t msg;
  };
  // The status goes into the low byte, the first data byte into bits 8 to 15 and the second into
  // bits 16 to 23: 0x90, 60, 100 gives 0x643C90. A two-byte message leaves the third byte zero, as
  // 0xC5, 0x10 gives 0x10C5.
  const Case cases[] = {
      {{0x90, 60, 100}, true, 0x643C90},
      {{0x83, 60, 0x40}, true, 0x403C83},
      {{0x90, 60, 0}, true, 0x003C90},   // a key release, as the entry reads it
      {{0xC5, 0x10}, true, 0x10C5},
      {{0xE0, 0x00, 0x40}, true, 0x4000E0},
      {{0xBF, 7, 127}, true, 0x7F07BF},
      {{0xF8}, false, 0},                 // clock
      {{0xFE}, false, 0},                 // active sensing
      {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, false, 0},
      {{0xF2, 0x01, 0x02}, false, 0},
      {{0x3C, 0x40}, false, 0},          // data without a status
      {{}, false, 0},
  };
  MidiInRelay relay(Collect());
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first byte " << (c.bytes.empty() ? -1 : int(c.bytes[0])));
    got_.clear();
    relay.Receive(c.bytes.data(), c.bytes.size());
    EXPECT_TRUE(got_.empty()) << "ran before the UI thread took it";
    DrainUiJobs();
    ASSERT_EQ(got_.size(), c.delivered ? 1u : 0u);
    if (c.delivered) {
      EXPECT_EQ(got_[0].msg, c.msg);
    }
  }
}

// Bursts from several input threads reach the UI thread complete, each
// thread's messages in their order, with times that never go back.
TEST_F(MidiInRelayTest, BurstsFromSeveralThreadsKeepTheirOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 2000;
  MidiInRelay relay(Collect());
  std::vector<std::thread> inputs;
  for (int t = 0; t < kThreads; ++t) {
    inputs.emplace_back([&relay, t] {
      for (int i = 0; i < kEach; ++i) {
        // The thread number travels as the channel and the counter is split over two data bytes,
        // both below 128: the last value, 1999, is 79 and 15.
        const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(0x90 | t), static_cast<std::uint8_t>(i % 128),
                                       static_cast<std::uint8_t>(i / 128)};
        relay.Receive(bytes, 3);
      }
    });
  }
  // The UI thread takes messages while they are still arriving.
  while (got_.size() < kThreads * kEach) {
    DrainUiJobs();
    if (got_.size() < kThreads * kEach) std::this_thread::yield();
  }
  for (std::thread& t : inputs) t.join();
  // All senders have finished, so this last drain brings in any surplus message, and the exact
  // count below would catch a duplicate.
  DrainUiJobs();

  ASSERT_EQ(got_.size(), std::size_t(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (std::size_t k = 0; k < got_.size(); ++k) {
    const Delivered& d = got_[k];
    EXPECT_EQ(d.thread, std::this_thread::get_id());
    const int t = d.msg & 0x0F;
    // Puts the counter together again: 300 was sent as 44 and 2, and 44 + 128 * 2 is 300.
    const int i = ((d.msg >> 8) & 0x7F) + 128 * ((d.msg >> 16) & 0x7F);
    ASSERT_EQ(i, next[t]) << "thread " << t;
    ++next[t];
    if (k > 0) {
      ASSERT_GE(d.timeMs, got_[k - 1].timeMs);
    }
  }
}

TEST_F(MidiInRelayTest, NothingIsDeliveredAfterStop) {
  auto relay = std::make_unique<MidiInRelay>(Collect());
  const std::uint8_t note[3] = {0x90, 60, 100};
  relay->Receive(note, 3);
  // One message is already queued here and another follows after the stop; neither may come out of
  // the drain.
  relay->Stop();
  relay->Receive(note, 3);
  DrainUiJobs();
  EXPECT_TRUE(got_.empty());

  // Destroying the relay with messages still queued is safe as well.
  relay = std::make_unique<MidiInRelay>(Collect());
  relay->Receive(note, 3);
  relay.reset();
  DrainUiJobs();
  EXPECT_TRUE(got_.empty());
}

TEST(MidiInPorts, MissingPortsAreReportedNotOpened) {
  const int count = midiInGetNumDevs();
  EXPECT_GE(count, 0);
  // Valid indexes end at count - 1, so count itself is the nearest invalid one.
  EXPECT_EQ(midiInGetDevName(count), "");
  EXPECT_EQ(midiInGetDevName(-1), "");
  EXPECT_EQ(midiInFindByName(""), -1);
  EXPECT_EQ(midiInFindByName("no such keyboard:port 0 99:0"), -1);
  EXPECT_NE(midiInOpen(count, [](std::uint32_t, std::uint32_t) {}), 0);
  EXPECT_NE(midiInOpen(-1, [](std::uint32_t, std::uint32_t) {}), 0);
  EXPECT_FALSE(midiInIsOpen());
  midiInClose();
  midiInClose();
  EXPECT_FALSE(midiInIsOpen());
}

// A saved port is found again when the keyboard was plugged in anew and the
// sequencer gave it another address.
TEST(MidiInPorts, SavedNamesAreFoundAgain) {
  const std::vector<std::string> ports = {
      "Midi Through:Midi Through Port-0 14:0",
      "USB Keyboard:USB Keyboard MIDI 1 28:0",
      "USB Keyboard:USB Keyboard MIDI 1 32:0",
      "Synth:Synth 1:2 40:0",
  };
  struct Case {
    const char* saved;
    int index;
  };
  // Only the address at the very end may differ: "Synth 1:2" has a colon pair inside its name that
  // still has to match. An equal address does not help a different name, as the MIDI 2 case shows.
  const Case cases[] = {
      {"USB Keyboard:USB Keyboard MIDI 1 32:0", 2},  // exact name first
      {"USB Keyboard:USB Keyboard MIDI 1 24:0", 1},  // new address
      {"USB Keyboard:USB Keyboard MIDI 1", 1},
      {"Synth:Synth 1:2 41:0", 3},
      {"USB Keyboard:USB Keyboard MIDI 2 28:0", -1},
      {"Midi Through", -1},
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindMidiPortByName(ports, c.saved), c.index) << c.saved;
  EXPECT_EQ(FindMidiPortByName({}, "Midi Through:Midi Through Port-0 14:0"), -1);
}

// The whole way from a sequencer port to the UI thread, with a virtual
// keyboard port standing in for the instrument (when the machine has a
// sequencer).
TEST(MidiInPorts, AVirtualKeyboardReachesTheUiThread) {
  if (!AlsaSequencerAvailable()) GTEST_SKIP() << "no ALSA sequencer";
  DrainUiJobs();
  std::unique_ptr<RtMidiOut> keyboard;
  try {
    keyboard = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "LorTestKeyboard");
    keyboard->openVirtualPort("keys");
  } catch (const RtMidiError& e) {
    GTEST_SKIP() << e.getMessage();
  }
  int port = -1;
  for (int i = 0; i < midiInGetNumDevs(); ++i)
    if (midiInGetDevName(i).find("LorTestKeyboard") != std::string::npos) port = i;
  ASSERT_GE(port, 0);
  EXPECT_EQ(midiInFindByName(midiInGetDevName(port)), port);

  std::vector<std::uint32_t> got;
  ASSERT_EQ(midiInOpen(port, [&](std::uint32_t msg, std::uint32_t) { got.push_back(msg); }), 0);
  EXPECT_TRUE(midiInIsOpen());
  const std::vector<std::vector<unsigned char>> sent = {{0x90, 60, 100}, {0xF8}, {0xB0, 7, 100}, {0x80, 60, 0}};
  for (const auto& m : sent) keyboard->sendMessage(&m);
  // Delivery takes an unknown time, so events are pumped until three messages are in. The deadline
  // turns a lost message into a failed comparison instead of an endless loop. The clock byte 0xF8
  // is the fourth one sent and is not expected.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (got.size() < 3 && std::chrono::steady_clock::now() < deadline) DoEvents();
  midiInClose();
  EXPECT_FALSE(midiInIsOpen());
  EXPECT_EQ(got, (std::vector<std::uint32_t>{0x643C90, 0x6407B0, 0x003C80}));
}

}  // namespace
}  // namespace lor
