// Lorstaff in a real window: the score keeps the keyboard. With the focus
// left in the bottom bar's speed box, a toolbar command (the bar check),
// the export with its overwrite question, and a click on the page each give
// the keys back to the score, so Ctrl+Z takes back the last note and
// Ctrl+A brings it again instead of acting on the box.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "mainwin/MainWindow.h"
#include "mainwin/export/MidiExportTextsWindow.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtDialogs.h"
#include "render/Coordinates.h"
#include "tests/WhenModal.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"
#include "tests/mainwin/RealWindow.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using StaffFocusWindow = test::StaffProgramTest;

std::string FocusName() {
  const QWidget* w = QApplication::focusWidget();
  return w == nullptr ? "none" : w->objectName().toStdString();
}

int NotesInFirstBar() {
  int notes = 0;
  for (int c = FirstNoteColumn; c < test::BarStart(1); ++c)
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
      notes += ScoreGrid.Get(c, slot, 0).SymbolCode == kCodeStaffNote;
  return notes;
}

TEST_F(StaffFocusWindow, TheScoreKeepsTheKeyboard) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  const std::filesystem::path midi = Home() / "data" / "focus.mid";
  std::filesystem::remove(midi);
  dialogs::QueueFileAnswer(midi.string());
  ASSERT_TRUE(form.DoneMIDI());

  const int start = test::BarStart(0);
  test::TypeKey(Qt::Key_3);
  const std::function<void()> steps[] = {
      [] { test::ClickToolButton("a24"); },
      [&form, &midi] {
        // The question comes once the texts window has closed.
        std::optional<test::WhenModal<QMessageBox>> overwrite;
        test::WhenModal<MidiExportTextsWindow> texts([&midi, &overwrite](MidiExportTextsWindow& window) {
          dialogs::QueueFileAnswer(midi.string());
          overwrite.emplace([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
          window.Command1->click();
        });
        // The question in the program's own message box.
        InstallQtDialogs();
        form.Menu("zhmidi")->trigger();
        SetDialogProvider(nullptr);
        EXPECT_TRUE(texts.acted());
        EXPECT_TRUE(overwrite && overwrite->acted()) << "the overwrite question";
      },
      // Left of the staves, where a click writes nothing.
      [] { test::ClickAt(150, SlotToY(23, 0)); },
  };
  const char* const names[] = {"the bar check", "the export's overwrite question", "a click on the page"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    test::ClickCell(start + i, 23);
    ASSERT_EQ(NotesInFirstBar(), 1);
    QTest::mouseClick(form.Text3, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), form.Text3);
    steps[i]();
    QApplication::processEvents();
    EXPECT_EQ(form.focusWidget(), form.Pic0) << "the window's keys go to the score";
    // Without a window manager the window may wait for its activation after
    // a dialog; once active, its keys are the score's.
    test::ActivateMainWindow();
    EXPECT_EQ(QApplication::focusWidget(), form.Pic0) << "the keys are with " << FocusName();
    ASSERT_EQ(NotesInFirstBar(), 1);
    const QString speed = form.Text3->text();
    QWidget* keys = QApplication::focusWidget();
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(NotesInFirstBar(), 0) << "Ctrl+Z took the note back";
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(NotesInFirstBar(), 1) << "Ctrl+A brought it again";
    EXPECT_EQ(form.Text3->text(), speed);
    EXPECT_FALSE(form.Text3->hasSelectedText());
    test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  }
  test::Screenshot("lorstaff", "focus-kept-by-the-score");
}

}  // namespace
}  // namespace lor
