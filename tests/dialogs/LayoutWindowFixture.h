// The layout centre loaded afresh for every test, on a cleared page.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QString>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "dialogs/layout/LayoutWindow.h"
#include "dialogs/layout/LayoutWindowHooks.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtApplication.h"
#include "render/Coordinates.h"

#include <gtest/gtest.h>

namespace lor::test {

class LayoutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because Qt needs its application object before a widget is made. The settings
    // and page globals follow, set before the window loads.
    EnsureApplication();
    Settings.Clear(1180, 1225);
    Settings[si::NoteSpacing] = 195;
    Settings[si::Exiting] = 0;
    for (int i = LayoutValueTable::kFirst; i <= LayoutValueTable::kLast; ++i) LoadedLayoutValues[i] = 0;
    ScoreTop = ScoreLeft = LineShiftX = FirstLineIndent = 0;
    ColumnCount = 57;
    FirstColumn = 2;
    WorkBaseLineWidth = WorkLineWidth = 10375;
    // Drops dialog answers and requests left by an earlier test.
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    window_ = &LayoutWindow();
    window_->Load();
  }
  void TearDown() override {
    // Set before the unload, so the window goes while the program counts as exiting; SetUp puts it
    // back to 0.
    Settings[si::Exiting] = 1;
    UnloadLayoutWindow();
    // Hooks a test installed must not outlive the locals they may refer to.
    LayoutWindowCommands = {};
    dialogs::ClearQueue();
  }

  // The name must belong to an existing child, as the result is dereferenced directly.
  QScrollBar& Scroll(const char* name) { return *window_->findChild<QScrollBar*>(name); }
  QCheckBox& Check(int i) { return *window_->findChild<QCheckBox*>(QStringLiteral("Check1(%1)").arg(i)); }
  QString ValueLabel(const char* name) {
    return window_->findChild<QLabel*>(QLatin1String(name) + QStringLiteral("Value"))->text();
  }

  // Not owned; valid from SetUp until the unload in TearDown.
  LayoutCentreWindow* window_ = nullptr;
};

}  // namespace lor::test
