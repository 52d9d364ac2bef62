// Steps Lorstaff's real-window walks share: a click on a staff of a
// system, a new piano score from the wizard, a melody key pressed alone.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "core/Startup.h"
#include "dialogs/wizard/NewScoreWizard.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/RealWindow.h"

#include <gtest/gtest.h>

namespace lor::test {

// A click on the cell of the staff shown at display row `staff`.
inline void ClickStaff(int staff, int column, int slot, Qt::MouseButton button = Qt::LeftButton) {
  ClickAt(ColumnToX(column, GridRowOfDisplayRow(staff)) + 15, SlotToY(slot, staff), button);
}

// A new piano score from the wizard, a treble and a bass staff, titled
// `title`, with the composer's line `composer` when one is given.
inline void NewPianoScore(const char* title, const char* composer = nullptr) {
  dialogs::QueueMsgBoxAnswer(vbNo);  // the question whether to save the score before
  WhenModal<NewScoreWizard> wizard([=](NewScoreWizard& w) {
    w.Option1[1]->click();
    w.Text4->setText(QString::fromUtf8(title));
    if (composer != nullptr) w.Text1->setText(QString::fromUtf8(composer));
    w.OKButton->click();
  });
  // The new score asks the wizard, as the program started does.
  StartupHooks.ShowNewScoreWizard = ShowNewScoreWizard;
  TypeKey(Qt::Key_N, Qt::ControlModifier);
  StartupHooks.ShowNewScoreWizard = nullptr;
  QApplication::processEvents();
  ASSERT_TRUE(wizard.acted());
}

// A melody key pressed alone: the ordinary key first lets go of the other
// melody.
inline void ChooseMelody(const char* key) {
  ClickToolButton("a-13");
  ClickToolButton(key);
}

}  // namespace lor::test
