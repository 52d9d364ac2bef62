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
#include "dialogs/midiin/MidiInPortWindow.h"
#include "dialogs/midiin/MidiInPortHooks.h"
#include "mainwin/texts/MessageTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/qt/QtApplication.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

// Runs `act` on the first modal window that opens while `show` runs.
bool ActOnModal(const std::function<void()>& show, const std::function<void(MidiInPortWindow&)>& act) {
  bool acted = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* modal = dynamic_cast<MidiInPortWindow*>(QApplication::activeModalWidget())) {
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
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("lor_midiin_test_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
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
    Hooks.StartMidiIn = [this] { started_.push_back(MidiInPort); };
  }
  void TearDown() override {
    Hooks = savedHooks_;
    SetMidiInPortLister(nullptr);
    fs::remove_all(folder_);
  }

  void SetPorts(std::vector<std::string> ports) {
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

  fs::path folder_;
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
    MidiInPort = kNoMidiInPort;
    MidiInPortWindow window(nullptr, kNoMidiInPort);
    ASSERT_EQ(window.lstIn->count(), 3);
    EXPECT_EQ(window.lstIn->item(1)->text(), "Port B 24:0");
    EXPECT_EQ(window.lstIn->currentRow(), c.expected) << c.previous;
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

  MidiInPort = kNoMidiInPort;
  MidiInPortName.clear();
  LoadMidiIni();
  EXPECT_EQ(MidiInPort, 1);
  EXPECT_EQ(MidiInPortName, "Port B 24:0");

  // Plugged in again elsewhere: a new place in the list and a new address.
  SetPorts({"Port B 32:0", "Port A 20:0"});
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
  for (const Case c : {Case{"1,\"Gone Keyboard 40:0\"\r\n", "Gone Keyboard"}, Case{"abc,\"Port A\"\r\n", "已损坏"},
                       Case{"", "已损坏"}, Case{"-3,\"Port A 20:0\"\r\n", "已损坏"}}) {
    ASSERT_TRUE(WriteFileAtomic(IniPath(), c.bytes));
    dialogs::ClearAsked();
    dialogs::QueueMsgBoxAnswer(vbOK);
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
  MidiInPortName.clear();
  OpenMidiPorts();
  EXPECT_EQ(started_, std::vector<int>{2});
  EXPECT_TRUE(dialogs::Asked().empty());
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
  EXPECT_EQ(IniBytes(), "256,\"\"\r\n");
  LoadMidiIni();
  EXPECT_EQ(MidiInPort, kNoMidiInPort);
  EXPECT_EQ(MidiInPortName, "");

  // A folder where the file should be: the write fails and says so.
  SetPorts({"Port A 20:0"});
  fs::remove(IniPath());
  fs::create_directory(IniPath());
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbOK);
  dialogs::QueueMsgBoxAnswer(vbOK);
  MidiInPortWindow window(nullptr, kNoMidiInPort);
  window.cmdOK->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  ASSERT_EQ(dialogs::Asked().size(), 2u);
  EXPECT_NE(dialogs::Asked()[1].text.find("无法保存"), std::string::npos);
  EXPECT_EQ(MidiInPort, 0);
}

}  // namespace
}  // namespace lor
