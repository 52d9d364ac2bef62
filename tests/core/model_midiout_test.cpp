/*
 * Checks opening, closing, resetting and silencing the MIDI output, and how a MIDI input port is
 * started or asked for. The output tests work through the globals hMidiOut and MidiOutIsOpen,
 * while an installed sink records the bytes sent. The input tests put lambdas into Hooks and then
 * read the port globals. Sink and hooks are global, so they are put back when a test is done with
 * them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/CoreHooks.h"
#include "core/MidiPorts.h"

namespace lor {
namespace {

class MidiOutHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMidiOutTestSink(&sink_); }
  // The sink is a member of the fixture and hooks may capture a test's locals, so both must be
  // unhooked before these go out of scope. The output is closed first, while its sink is still
  // installed.
  void TearDown() override {
    if (MidiOutIsOpen) CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    Hooks = CoreHooks{};
  }
  RecordingMidiSink sink_;
};

TEST_F(MidiOutHelpersTest, OpenSendCloseGoThroughTheOneHandle) {
  ASSERT_EQ(OpenMidiOut(), 0);
  EXPECT_EQ(MidiOutIsOpen, 1);
  EXPECT_NE(hMidiOut, 0u);
  // The bytes are packed lowest first: 0x7F3C90 is sent as 90, 3C, 7F.
  EXPECT_EQ(midiOutShortMsg(hMidiOut, 0x7F3C90), 0);
  ASSERT_EQ(sink_.Count(), 1u);
  EXPECT_EQ(sink_.Messages()[0].bytes, (std::vector<std::uint8_t>{0x90, 0x3C, 0x7F}));

  const MidiOutHandle old = hMidiOut;
  CloseMidiOut();
  EXPECT_EQ(MidiOutIsOpen, 0);
  EXPECT_NE(midiOutShortMsg(old, 0x7F3C90), 0);  // the closed handle sends nothing
  EXPECT_EQ(sink_.Count(), 1u);
  CloseMidiOut();  // closing again fails quietly
  EXPECT_EQ(MidiOutIsOpen, 0);
}

TEST_F(MidiOutHelpersTest, OpeningTwiceLeavesOneDeviceOpen) {
  ASSERT_EQ(OpenMidiOut(), 0);
  const MidiOutHandle first = hMidiOut;
  ASSERT_EQ(OpenMidiOut(), 0);
  // The second open must retire the first handle; otherwise a device would stay open that no
  // global refers to any more.
  EXPECT_NE(midiOutShortMsg(first, 0x403C90), 0);
  EXPECT_EQ(midiOutShortMsg(hMidiOut, 0x403C90), 0);
}

TEST_F(MidiOutHelpersTest, ResetReopensAndSendsThePrograms) {
  ASSERT_EQ(OpenMidiOut(), 0);
  const MidiOutHandle before = hMidiOut;
  int programChanges = 0;
  Hooks.SendProgramChanges = [&] {
    ++programChanges;
    midiOutShortMsg(hMidiOut, 0x05C0);  // the player's program change, on the new handle
  };
  // The hook has to run after the reopening, because it sends through whatever hMidiOut holds at
  // that moment.
  ResetMidiOut();
  EXPECT_EQ(MidiOutIsOpen, 1);
  EXPECT_NE(hMidiOut, before);
  EXPECT_EQ(programChanges, 1);
  // The hook's program change is the one message recorded, and it has two bytes, as its status
  // takes a single data byte.
  ASSERT_EQ(sink_.Count(), 1u);
  EXPECT_EQ(sink_.Messages()[0].bytes, (std::vector<std::uint8_t>{0xC0, 0x05}));
}

TEST_F(MidiOutHelpersTest, SilenceKeepsTheOutputOpen) {
  ASSERT_EQ(OpenMidiOut(), 0);
  const MidiOutHandle before = hMidiOut;
  SilenceMidiOut();
  EXPECT_EQ(hMidiOut, before);
  EXPECT_EQ(MidiOutIsOpen, 1);
  // Silencing works by sending messages, not by closing; the test leaves open which ones.
  EXPECT_GT(sink_.Count(), 0u);
}

TEST(MidiOutFailureTest, AFailedOpenLeavesTheFlagClear) {
  // Without a sink the open goes to the real synthesizer, which is what has to fail here.
  SetMidiOutTestSink(nullptr);
  // No audio driver can start, so the synthesizer cannot open.
  setenv("LOR_AUDIO_DRIVER", "no-such-driver", 1);
  const int status = OpenMidiOut();
  unsetenv("LOR_AUDIO_DRIVER");
  EXPECT_NE(status, 0);
  EXPECT_EQ(MidiOutIsOpen, 0);
  EXPECT_EQ(hMidiOut, 0u);
}

TEST(MidiInPortTest, OpenMidiPortsStartsASavedPortOrAsksForOne) {
  struct Case {
    std::string savedName;
    bool started, asked;
  };
  for (const Case& c : {Case{"USB Keyboard", true, false}, Case{"", false, true}}) {
    bool started = false;
    std::string command;
    MidiInPort = 3;
    // Cleared so that the name can come only from the LoadMidiIni hook, which OpenMidiPorts must
    // call before it decides.
    MidiInPortName.clear();
    Hooks.LoadMidiIni = [&] { MidiInPortName = c.savedName; };
    Hooks.StartMidiIn = [&] { started = true; };
    Hooks.MidiInControl = [&](const std::string& cmd) { command = cmd; };
    OpenMidiPorts();
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(command == "open", c.asked);
    // A saved name keeps port 3; without one the port is unset while the user is asked.
    EXPECT_EQ(MidiInPort, c.asked ? kNoMidiInPort : 3);
  }
  // The lambdas hold references to locals of the loop that no longer exist.
  Hooks = CoreHooks{};
}

TEST(MidiInPortTest, ChooseMidiInPortRemembersThePreviousPort) {
  bool shown = false;
  Hooks.ShowMidiInPortDialog = [&] { shown = true; };
  MidiInPort = 2;
  ChooseMidiInPort();
  EXPECT_TRUE(shown);
  EXPECT_EQ(PreviousMidiInPort, 2);
  // The dialog hook picks nothing, so the port stays unset and 2 survives only in
  // PreviousMidiInPort.
  EXPECT_EQ(MidiInPort, kNoMidiInPort);
  EXPECT_EQ(MidiInPortRequest, kNoMidiInPort);
  Hooks = CoreHooks{};
}

}  // namespace
}  // namespace lor
