// The main window shown once for a test program whose cases click onto the
// score: each case starts from no tool chosen, the notes it sounds caught
// in `sink`.
#pragma once

#include <QCoreApplication>

#include "edit/ToolbarButtons.h"
#include "mainwin/MainWindow.h"
#include "platform/MidiOut.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor::test {

class ClickedWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartMainWindow();
    MainForm().show();
    QCoreApplication::processEvents();
  }
  void SetUp() override {
    SetMidiOutTestSink(&sink);
    ASSERT_EQ(OpenMidiOut(), 0);
    ResetToolbarButtons();
  }
  void TearDown() override {
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
  }

  RecordingMidiSink sink;
};

}  // namespace lor::test
