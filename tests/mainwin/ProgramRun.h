// A program run as a user meets it, for the end-to-end tests of both
// programs: scratch folders for the program's side files, the start
// sequence as main() runs it, keys and clicks on the main window, the end
// of the program, and the saved part of the score's cells.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

#include "core/ScoreCell.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowHooks.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/MidiOut.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtEventLoop.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor::test {

// A scratch home for one scenario: the program folder and the desktop's
// data and config folders (the file-type registration writes there). A
// folder already named in the environment is kept, so a death test's child
// works in its parent's folder. The parent's folders go when the program
// ends.
inline std::filesystem::path UseScratchFolder(const char* variable, const std::string& name) {
  namespace fs = std::filesystem;
  if (const char* set = std::getenv(variable); set != nullptr && *set != '\0') return set;
  static std::list<TempFolder> folders;
  const fs::path folder = folders.emplace_back("lor_e2e_" + name).path();
  for (const char* sub : {"data", "xdg-data", "xdg-config"}) fs::create_directories(folder / sub);
  ::setenv(variable, folder.c_str(), 1);
  return folder;
}

// The program's side files and the desktop's folders go to `folder`.
inline void PointProgramAt(const std::filesystem::path& folder) {
  ::setenv("LOR_DATA_DIR", (folder / "data").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (folder / "xdg-data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder / "xdg-config").c_str(), 1);
}

inline RecordingMidiSink& ProgramMidiSink() {
  static RecordingMidiSink sink;
  return sink;
}

// What main() does before the start sequence, minus the event loop; once
// a process.
inline void PrepareApplication() {
  static bool done = false;
  if (done) return;
  done = true;
  EnsureApplication();
  InstallQtEventLoop();
  MapChineseFaces();
  RegisterMusicFonts(FontFolder());
  InstallMainWindowHooks();
  // The test machine may have no sound output: the default device goes to
  // a recording sink, so the start never stops at the no-MIDI question.
  SetMidiOutTestSink(&ProgramMidiSink());
}

// The start sequence of the program installed as `executable`, as main()
// runs it; the window is then shown.
inline void StartProgram(const char* executable) {
  dialogs::ClearAsked();
  // A process starts without a score's name: the run before may have left
  // the one it saved or opened.
  CurrentFileName.clear();
  StartupArgs args;
  args.executable = executable;
  ASSERT_EQ(Main(args), StartOutcome::Running);
  MainWindow& form = MainForm();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Closes the window as the user does; the program's end.
inline void EndProgram() {
  ASSERT_TRUE(MainForm().close());
  DestroyMainForm();
}

// The main window active again, given the keys as a window manager gives
// them after another window: by the X server at its current time. On an X
// server that xvfb-run starts no window manager runs, and Qt's own request
// carries the time of the last event the program saw: when a dialog
// closes, the server takes the focus back from it and drops the program's
// request for the main window as older, and nothing asks again. On the
// offscreen platform Qt's request is answered at once.
inline void ActivateMainWindow() {
  MainWindow& form = MainForm();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 != nullptr) {
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(form.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
  } else {
    form.activateWindow();
  }
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// A key pressed and released on the window; shortcuts of the menus fire on
// the press, the window's own keys on the release. The user types into the
// window that has the focus: with none active, as after a dialog closed
// without a window manager, Qt would fire no shortcut of the main window.
inline void TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (QApplication::activeWindow() == nullptr && QApplication::activeModalWidget() == nullptr) ActivateMainWindow();
  QTest::keyClick(&MainForm(), key, modifiers);
}

// A click in the score picture at a twip point.
inline void ClickAt(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint local(static_cast<int>(x / 15.0), static_cast<int>(y / 15.0));
  QTest::mouseClick(MainForm().Pic0, button, Qt::NoModifier, local);
}

// A test suite of one program's whole run: every test starts the program
// installed as `Executable` through its real start sequence, in a scratch
// home of the test process (named by the environment variable `Variable`
// and `Name`), and closes it at the end.
template <const char* Executable, const char* Variable, const char* Name>
class ProgramTest : public testing::Test {
 protected:
  // The program folder and the desktop's folders of this test process.
  static std::filesystem::path Home() {
    static const std::filesystem::path folder = UseScratchFolder(Variable, Name);
    return folder;
  }
  static void SetUpTestSuite() {
    PointProgramAt(Home());
    PrepareApplication();
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(Home()); }

  // A walk that failed halfway may leave answers that its windows never
  // took; the next walk starts without them.
  void SetUp() override {
    dialogs::ClearQueue();
    StartProgram(Executable);
  }
  void TearDown() override {
    Settings[si::ScoreModified] = 0;
    EndProgram();
  }
};

// The saved part of the first rows' cells: what the performance compiler
// writes is not kept in files (the bar line's bar number and mark are).
inline std::vector<ScoreCell> SavedCells(int rows) {
  std::vector<ScoreCell> cells;
  for (int row = 0; row < rows; ++row)
    for (int c = ScoreGrid.ColLo(); c <= ScoreGrid.ColHi(); ++c)
      for (int slot = ScoreGrid.SlotLo(); slot <= ScoreGrid.SlotHi(); ++slot) {
        ScoreCell cell = ScoreGrid.Get(c, slot, row);
        if (slot != kSlotBarLine) cell.PlayLength = cell.Velocity = 0;
        cell.MidiKey = 0;
        cell.SoundLength = 0;
        cells.push_back(cell);
      }
  return cells;
}

}  // namespace lor::test
