/*
 * Drives the choice of a MIDI input port from end to end: picking it in a modal window, writing it
 * to MidiPort.ini, finding it again by name and opening it. The tests share the globals MidiInPort
 * and MidiInPortName, so the fixture resets them and points the data folder at a temporary one. A
 * fake port list, a fake device opener and a recording sink stand in for the devices. Message
 * boxes take their replies from a queue, so a reply is queued before the call that raises the box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreHooks.h"
#include "core/MidiPortFile.h"
#include "core/MidiPorts.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Initialisation.h"
#include "dialogs/midiin/MidiInControlWindow.h"
#include "dialogs/midiin/MidiInPortWindow.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/LiveEntry.h"
#include "dialogs/midiin/MidiInPortHooks.h"
#include "texts/MessageTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/MidiInputControl.h"
#include "platform/MidiOut.h"
#include "platform/qt/QtApplication.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

// Runs `act` on the first modal window that opens while `show` runs.
bool ActOnModal(const std::function<void()>& show, const std::function<void(MidiInPortWindow&)>& act) {
  // A modal window blocks `show` in its own event loop, so the test can only reach it from a timer
  // that fires inside that loop. The timer polls every 5 ms until the active modal widget is a
  // MidiInPortWindow. `act` must close that window, or `show` never returns. The result is false
  // when `show` came back without one having been found.
  bool acted = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* modal = dynamic_cast<MidiInPortWindow*>(QApplication::activeModalWidget())) {
      // Stopped before acting, because an event loop run by `act` would otherwise let the timer
      // fire again on the same window.
      timer.stop();
      acted = true;
      act(*modal);
    }
  });
  timer.start(5);
  show();
  return acted;
}

class MidiInPortTest : public ::testing::Test {
 protected:
  // The application object must exist before a widget is built. Hooks is copied before
  // InstallMidiInPortHooks changes it, which lets TearDown put the earlier set back.
  void SetUp() override {
    ::setenv("LOR_DATA_DIR", folder_.c_str(), 1);
    EnsureApplication();
    FillMessageTexts();
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    savedHooks_ = Hooks;
    SetPorts({"Port A 20:0", "Port B 24:0", "Port C 28:0"});
    MidiInPort = 0;
    MidiInPortName.clear();
    PreviousMidiInPort = 0;
    InstallMidiInPortHooks();
    // Assigned after the install so that this recorder is the one in force. It notes the value of
    // MidiInPort at the moment of the call, and opens nothing.
    Hooks.StartMidiIn = [this] { started_.push_back(MidiInPort); };
  }
  void TearDown() override {
    Hooks = savedHooks_;
    SetMidiInPortLister(nullptr);
  }

  void SetPorts(std::vector<std::string> ports) {
    // The list is captured by value, since the lister is called long after the argument of
    // SetPorts has gone.
    SetMidiInPortLister([ports] { return ports; });
  }
  fs::path IniPath() const { return folder_ / "MidiPort.ini"; }
  std::string IniBytes() const {
    std::string bytes;
    ReadWholeFile(IniPath(), bytes);
    return bytes;
  }
  std::vector<std::string> AskedTexts() const {
    std::vector<std::string> texts;
    for (const auto& asked : dialogs::Asked()) texts.push_back(asked.text);
    return texts;
  }

  const test::TempFolder scratch_{"lor_midiin_test"};
  // Declared after scratch_ because members are initialised in declaration order and this one
  // reads the folder's path.
  const fs::path folder_ = scratch_.path();
  CoreHooks savedHooks_;
  std::vector<int> started_;
};

TEST_F(MidiInPortTest, ListsPortsAfterTheRestartAdviceAndPreselects) {
  struct Case {
    int previous;
    int expected;
  };
  // 255 asks for the last port; an index that is not in the list falls back
  // to the first.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{255, 2}, Case{256, 0}, Case{7, 0}}) {
    dialogs::ClearAsked();
    dialogs::QueueMsgBoxAnswer(vbOK);
    PreviousMidiInPort = c.previous;
    // Set to the "no port" value so that the number checked below can only come from the window.
    // With three ports, 255 gives row 2, while 256 and 7 lie outside the list and give row 0.
    MidiInPort = kNoMidiInPort;
    MidiInPortWindow window(nullptr, kNoMidiInPort);
    ASSERT_EQ(window.lstIn->count(), 3);
    EXPECT_EQ(window.lstIn->item(1)->text(), "Port B 24:0");
    EXPECT_EQ(window.lstIn->currentRow(), c.expected) << c.previous;
    // Preselecting a row already changes the global, before OK is pressed; this is why cancelling
    // has to restore it.
    EXPECT_EQ(MidiInPort, c.expected) << c.previous;
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{MessageTexts.MsgRestartAfterMidiIn});
    EXPECT_EQ(window.windowTitle(), "MIDI输入设备选择");
    EXPECT_EQ(window.cmdOK->text(), "确定");
    EXPECT_TRUE(window.cmdOK->isDefault());
  }
}

TEST_F(MidiInPortTest, OkSavesThePortAndLoadingFindsItByName) {
  dialogs::QueueMsgBoxAnswer(vbOK);
  MidiInPortWindow window(nullptr, kNoMidiInPort);
  window.lstIn->setCurrentRow(1);
  window.cmdOK->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(IniBytes(), "1,\"Port B 24:0\"\r\n");

  // Both globals are wiped so that what is found after loading can only have come from the file.
  MidiInPort = kNoMidiInPort;
  MidiInPortName.clear();
  LoadMidiIni();
  EXPECT_EQ(MidiInPort, 1);
  EXPECT_EQ(MidiInPortName, "Port B 24:0");

  // Plugged in again elsewhere: a new place in the list and a new address.
  SetPorts({"Port B 32:0", "Port A 20:0"});
  // The file still says 1 and "Port B 24:0", but the list now holds "Port B 32:0" at index 0. The
  // name without its trailing address decides, so the result is 0 and not the stored 1.
  LoadMidiIni();
  EXPECT_EQ(MidiInPort, 0);
  EXPECT_EQ(dialogs::Asked().size(), 1u) << "only the restart advice";
}

TEST_F(MidiInPortTest, MissingOrDamagedFileFallsBackToAskingForAPort) {
  // No file: nothing changes and nothing is said.
  MidiInPort = 2;
  MidiInPortName = "Port C 28:0";
  LoadMidiIni();
  EXPECT_EQ(MidiInPort, 2);
  EXPECT_EQ(MidiInPortName, "Port C 28:0");
  EXPECT_TRUE(dialogs::Asked().empty());

  struct Case {
    const char* bytes;
    const char* said;
  };
  // Four ways to lose the port: a name that is not in the list, a number that cannot be read, an
  // empty file and a negative number. The last one counts as damaged even though "Port A 20:0" is
  // in the list.
  for (const Case c : {Case{"1,\"Gone Keyboard 40:0\"\r\n", "Gone Keyboard"}, Case{"abc,\"Port A\"\r\n", "已损坏"},
                       Case{"", "已损坏"}, Case{"-3,\"Port A 20:0\"\r\n", "已损坏"}}) {
    ASSERT_TRUE(WriteFileAtomic(IniPath(), c.bytes));
    dialogs::ClearAsked();
    dialogs::QueueMsgBoxAnswer(vbOK);
    // Starts from a valid port, which makes the reset to kNoMidiInPort and an empty name visible.
    MidiInPort = 1;
    MidiInPortName = "Port B 24:0";
    LoadMidiIni();
    EXPECT_EQ(MidiInPort, kNoMidiInPort) << c.bytes;
    EXPECT_EQ(MidiInPortName, "") << c.bytes;
    ASSERT_EQ(dialogs::Asked().size(), 1u) << c.bytes;
    EXPECT_NE(dialogs::Asked()[0].text.find(c.said), std::string::npos) << dialogs::Asked()[0].text;
  }
}

TEST_F(MidiInPortTest, OpeningWithoutASavedPortAsksThenStartsTheChosenOne) {
  // Answers the restart advice that the port window raises as it opens. SetUp left MidiInPort at 0
  // with an empty name and no file, and that state leads to the dialog: the number alone does not
  // count as a choice.
  dialogs::QueueMsgBoxAnswer(vbOK);
  ASSERT_TRUE(ActOnModal([] { OpenMidiPorts(); },
                         [](MidiInPortWindow& window) {
                           window.lstIn->setCurrentRow(2);
                           window.cmdOK->click();
                         }));
  EXPECT_EQ(started_, std::vector<int>{2});
  EXPECT_EQ(IniBytes(), "2,\"Port C 28:0\"\r\n");

  // The next start opens the saved port without the dialog.
  started_.clear();
  dialogs::ClearAsked();
  // Puts the name back to the state of the first start, so the saved file is what now spares the
  // user the dialog.
  MidiInPortName.clear();
  OpenMidiPorts();
  EXPECT_EQ(started_, std::vector<int>{2});
  EXPECT_TRUE(dialogs::Asked().empty());
}

// MIDI-keyboard entry's hidden control window: loading it opens the saved
// port on its own control and starts receiving; a played note reaches the
// entry and every message but System Exclusive is echoed; unloading closes.
TEST_F(MidiInPortTest, TheHiddenControlWindowOpensTheSavedPortEntersAndEchoes) {
  ASSERT_TRUE(SaveMidiIni(1, "Port B 24:0"));
  std::vector<int> opened;
  MidiInCallback deliver;
  // A return of 0 means the device opened. The callback is kept so that the test can play the
  // device's part. The lambda refers to locals, so the opener has to be taken out before the test
  // ends.
  SetMidiInputOpener([&](int device, MidiInCallback cb) {
    opened.push_back(device);
    deliver = std::move(cb);
    return 0;
  });
  RecordingMidiSink sink;
  SetMidiOutTestSink(&sink);
  OpenMidiOut();
  ResetScore();
  InitLiveEntry();
  // Copied beforehand because entering a note may move the cursor, and the check below needs the
  // column where entry began.
  const EntryCursor start = KeyboardCursor;

  ASSERT_TRUE(EditorUi.LoadMidiInWindowHidden) << "MIDI-keyboard entry finds the window";
  EditorUi.LoadMidiInWindowHidden();
  MidiInControlWindow* window = LoadedMidiInControlWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "MIDI CoolTools - System Exclusive Example");
  EXPECT_EQ(opened, std::vector<int>{1});
  EXPECT_TRUE(started_.empty()) << "the window's control opened the port";
  EXPECT_EQ(window->MIDIInput1.CurrentState(), MidiInputControl::State::Receiving);

  // A short message is packed with the status in the low byte, then the two data bytes: 0x90, 60
  // and 100 make 0x643C90. Shifts bind tighter than `|`, so no brackets are needed.
  deliver(0x90 | 60 << 8 | 100 << 16, 100);
  window->MIDIInput1.Receive({0xF0, 0x7E, 0x01, 0xF7});
  window->MIDIInput1.Receive({0xFE});
  deliver(0x91 | 60 << 8, 900);  // a note-on of velocity 0 releases
  EXPECT_EQ(window->MIDIInput1.Waiting(), 0);
  std::vector<std::vector<std::uint8_t>> echoed;
  for (const MidiMessage& m : sink.Messages()) echoed.push_back(m.bytes);
  // Only the two note messages come out. The F0 to F7 message and the single byte 0xFE are taken
  // from the input, as Waiting() shows, but are not echoed.
  const std::vector<std::vector<std::uint8_t>> expected = {{0x90, 60, 100}, {0x91, 60, 0}};
  EXPECT_EQ(echoed, expected);
  int written = 0;
  for (int slot = 0; slot < 45; ++slot)
    written += ScoreGrid.Get(start.EntryCursorColumn, slot, 0).SymbolCode != 0;
  EXPECT_GT(written, 0) << "the played key was entered at the entry cursor";

  EditorUi.UnloadMidiInWindow();
  EXPECT_EQ(LoadedMidiInControlWindow(), nullptr);
  // The output is closed before its sink is detached, and both happen while the local sink still
  // exists.
  CloseMidiOut();
  SetMidiOutTestSink(nullptr);
  SetMidiInputOpener(nullptr);
}

// Without a saved port the window asks for one and the program's own input
// opens it; a port the control cannot open is said.
TEST_F(MidiInPortTest, TheControlWindowAsksForAPortOrSaysItCannotOpenIt) {
  std::vector<int> opened;
  SetMidiInputOpener([&](int device, MidiInCallback) {
    opened.push_back(device);
    // A result other than 0 is a failed open. It is not the device number, which merely happens to
    // be 2 as well.
    return 2;
  });
  dialogs::QueueMsgBoxAnswer(vbOK);
  ASSERT_TRUE(ActOnModal([] { LoadMidiInWindowHidden(); },
                         [](MidiInPortWindow& window) {
                           window.lstIn->setCurrentRow(2);
                           window.cmdOK->click();
                         }));
  EXPECT_EQ(started_, std::vector<int>{2});
  EXPECT_TRUE(opened.empty());
  UnloadMidiInWindow();

  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbOK);
  // The OK above saved port 2, so this load finds a port and goes to the window's own control,
  // whose open fails.
  LoadMidiInWindowHidden();
  EXPECT_EQ(opened, std::vector<int>{2});
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, MessageTexts.MsgNoMidiIn);
  EXPECT_EQ(LoadedMidiInControlWindow()->MIDIInput1.CurrentState(), MidiInputControl::State::Closed);
  UnloadMidiInWindow();
  SetMidiInputOpener(nullptr);
}

TEST_F(MidiInPortTest, CancelKeepsTheOldPortAndFile) {
  ASSERT_TRUE(SaveMidiIni(1, "Port B 24:0"));
  MidiInPort = 1;
  MidiInPortName = "Port B 24:0";

  // From the menu: the port in use comes back.
  dialogs::QueueMsgBoxAnswer(vbOK);
  ASSERT_TRUE(ActOnModal([] { ChooseMidiInPort(); },
                         [](MidiInPortWindow& window) {
                           window.lstIn->setCurrentRow(2);
                           // Selecting row 2 has already moved MidiInPort, so rejecting must bring
                           // back both the number and the name.
                           window.reject();
                         }));
  EXPECT_EQ(MidiInPort, 1);
  EXPECT_EQ(MidiInPortName, "Port B 24:0");
  EXPECT_EQ(IniBytes(), "1,\"Port B 24:0\"\r\n");

  // From starting the input: nothing is opened.
  fs::remove(IniPath());
  MidiInPortName.clear();
  dialogs::QueueMsgBoxAnswer(vbOK);
  ASSERT_TRUE(ActOnModal([] { OpenMidiPorts(); }, [](MidiInPortWindow& window) { window.reject(); }));
  EXPECT_EQ(MidiInPort, kNoMidiInPort);
  EXPECT_TRUE(started_.empty());
  EXPECT_FALSE(fs::exists(IniPath()));
}

TEST_F(MidiInPortTest, NoPortsOrAFailedWriteStillCloseTheDialog) {
  SetPorts({});
  dialogs::QueueMsgBoxAnswer(vbOK);
  MidiInPort = kNoMidiInPort;
  {
    MidiInPortWindow window(nullptr, kNoMidiInPort);
    EXPECT_EQ(window.lstIn->count(), 0);
    window.cmdOK->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
  // With nothing to select, OK still writes a line: the "no port" number and an empty name.
  // Loading it gives the same state back.
  EXPECT_EQ(IniBytes(), "256,\"\"\r\n");
  LoadMidiIni();
  EXPECT_EQ(MidiInPort, kNoMidiInPort);
  EXPECT_EQ(MidiInPortName, "");

  // A folder where the file should be: the write fails and says so.
  SetPorts({"Port A 20:0"});
  fs::remove(IniPath());
  // A directory of the same name makes the write fail whatever the user's permissions are. Two
  // answers are queued: one for the advice, one for the failure message.
  fs::create_directory(IniPath());
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbOK);
  dialogs::QueueMsgBoxAnswer(vbOK);
  MidiInPortWindow window(nullptr, kNoMidiInPort);
  window.cmdOK->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  ASSERT_EQ(dialogs::Asked().size(), 2u);
  EXPECT_NE(dialogs::Asked()[1].text.find("无法保存"), std::string::npos);
  // A failed save does not undo the choice: the port stays selected for this run.
  EXPECT_EQ(MidiInPort, 0);
}

}  // namespace
}  // namespace lor
