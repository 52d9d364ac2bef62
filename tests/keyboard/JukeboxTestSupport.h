// What the jukebox window's tests share: a scratch folder, waiting on the
// event loop, and the test fixture with the main window the jukebox stands
// in for.
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/MidiPorts.h"
#include "core/Settings.h"
#include "keyboard/JukeboxFolderList.h"
#include "keyboard/JukeboxRunState.h"
#include "keyboard/JukeboxWindow.h"
#include "mainwin/MainWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MidiOut.h"
#include "tests/keyboard/JukeboxTiming.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor::test {

namespace fs = std::filesystem;

inline fs::path Scratch(const std::string& name) {
  const fs::path folder = test::DataFolder() / "jukebox" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Runs the event loop until `done` or the time is up; false on time-out.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  poll.start(5);
  loop.exec();
  return done();
}

inline bool AskedAbout(const std::string& text) {
  for (const dialogs::AskedDialog& d : dialogs::Asked())
    if (d.kind == dialogs::DialogKind::MessageBox && d.text.find(text) != std::string::npos) return true;
  return false;
}

// The main window, the MIDI sink and a fresh jukebox state for each test.
class JukeboxWindowTest : public ::testing::Test {
 public:
  // The jukebox as at the program's start: nothing of an earlier opening.
  static void ForgetJukebox() {
    JukeboxRun = JukeboxRunState{};
    for (int index : {si::JukeboxToggle, si::JukeboxSongOpen, si::JukeboxDiscMode, si::JukeboxDisc, si::JukeboxPage,
                      si::JukeboxSongButton, si::JukeboxLitButton, si::JukeboxPlaying, si::JukeboxSceneryState,
                      si::JukeboxSceneryOnly, si::JukeboxKeyTally})
      Settings[index] = 0;
    Settings[si::SignboardSpeed] = 5;
    Settings[si::JukeboxMidiReset] = 1;
  }

  // Opens the jukebox on `folder`.
  static JukeboxWindow& Open(const fs::path& folder) {
    OpenJukebox();
    JukeboxWindow* window = Jukebox();
    EXPECT_NE(window, nullptr);
    window->Dir1->SetPath(folder.string());
    return *window;
  }

  static std::string Caption(JukeboxWindow& w, int button) {
    return w.mnusounds[static_cast<std::size_t>(button)]->text().toStdString();
  }

 protected:
  static void SetUpTestSuite() { StartMainWindow(); }
  void SetUp() override {
    FreshScore();
    SetMidiOutTestSink(&sink);
    ForgetJukebox();
    MainWindow& form = MainForm();
    form.show();
    form.Timer1->start();
    ASSERT_EQ(OpenMidiOut(), 0);
  }
  void TearDown() override {
    if (JukeboxWindow* window = Jukebox()) window->close();
    QApplication::processEvents();
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    dialogs::ClearQueue();
  }

  RecordingMidiSink sink;
};

}  // namespace lor::test
