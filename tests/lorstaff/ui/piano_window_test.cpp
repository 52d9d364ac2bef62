// Lorstaff in a real window as a new user writes a minuet for two hands: a
// piano score from the wizard, G major set on each staff by the key window,
// the right hand typed in computer-keyboard entry (a key held under
// auto-repeat too), the left hand clicked, a note deleted by a double
// click, first and second endings with their routes, a slur, a sharp, a
// dynamic and fermatas; then the export read by python3-mido. Screenshots
// of each stage go to the screenshot folder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "dialogs/keytext/JumpRouteWindow.h"
#include "dialogs/marksdialogs/ArcEditorWindow.h"
#include "dialogs/marksdialogs/KeySignatureWindow.h"
#include "dialogs/voices/VoiceDialog.h"
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "edit/EditorState.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "marks/KeyTables.h"
#include "marks/MarksHooks.h"
#include "render/Coordinates.h"
#include "tests/WhenModal.h"
#include "tests/lorstaff/ui/MidoNotes.h"
#include "tests/lorstaff/ui/SavedAndExported.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"
#include "tests/lorstaff/ui/StaffWindowSteps.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/RealWindow.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

using test::ClickStaff;
using test::kStaffProgramName;
using test::NewPianoScore;

using StaffPianoRoad = test::StaffProgramTest;

// The first column of bar `bar` (from 0) of a grid row.
int BarStartOf(int row, int bar) {
  int column = FirstNoteColumn;
  for (int lines = 0; lines < bar && column < ColumnCount; ++column)
    if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode != 0) ++lines;
  return column;
}

// The key window's clef and key, and its scope box, then a click on a staff.
void PlaceKey(int clefButton, int sharps, bool laterSystems, int staff, int column) {
  test::WhenModal<KeySignatureWindow> choose([=](KeySignatureWindow& w) {
    w.findChild<QPushButton*>(QStringLiteral("Clef%1").arg(clefButton))->click();
    auto* list = w.findChild<QListWidget*>();
    list->setCurrentRow(7 - sharps);
    emit list->itemClicked(list->currentItem());
    auto* scope = w.findChild<QCheckBox*>();
    if (scope->isChecked() != laterSystems) scope->click();
    w.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
  });
  test::ClickToolButton("a42");
  ASSERT_TRUE(choose.acted());
  ClickStaff(staff, column, 23);
}

// A key held for `ms` as X repeats it: after 660 ms a release and a press
// with the same time stamp every 40 ms, then the real release. The program
// reads the held time from the stamps, so the events need not wait.
void HoldUnderAutoRepeat(Qt::Key key, int ms) {
  auto send = [key](QEvent::Type type, std::uint64_t stamp) {
    QKeyEvent event(type, key, Qt::NoModifier);
    event.setTimestamp(stamp);
    QApplication::sendEvent(&MainForm(), &event);
  };
  std::uint64_t stamp = 1000000;
  send(QEvent::KeyPress, stamp);
  stamp += 660;
  for (int held = 660; held + 40 < ms; held += 40) {
    send(QEvent::KeyRelease, stamp);
    send(QEvent::KeyPress, stamp);
    stamp += 40;
  }
  send(QEvent::KeyRelease, stamp);
  EXPECT_TRUE(QTest::qWaitFor([] { return KeyRepeatPairs::HeldReleases() == 0; }, 2000));
}

// The staff notes of a grid row, column by column: column, slot, value.
struct RowNote {
  int column, slot, value;
};
std::vector<RowNote> NotesOf(int row) {
  std::vector<RowNote> notes;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c)
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
      if (const ScoreCell& cell = ScoreGrid.Get(c, slot, row); cell.SymbolCode == kCodeStaffNote && cell.NoteKind() == 1)
        notes.push_back({c, slot, cell.ValueCode});
  return notes;
}
int NotesBetween(int row, int from, int to) {
  int n = 0;
  for (const RowNote& w : NotesOf(row)) n += w.column > from && w.column < to;
  return n;
}

TEST_F(StaffPianoRoad, AMinuetForTwoHands) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  NewPianoScore("小步舞曲", "作曲：克里格尔");
  ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
  // Three-four time, in the voice window the wizard offers.
  test::SetMetreInVoiceWindow(3, 4);
  Settings[si::Tempo] = 100;
  test::Screenshot(kStaffProgramName, "piano-0-new-score");

  // G major: the treble staff clicked in bar 2, the later systems too; then
  // the bass staff likewise. Neither click changes the other staff's clef.
  const int lastRow = Settings.Int(si::LastRow);
  PlaceKey(0, 1, true, 0, BarStartOf(0, 1) + 2);
  for (int row = 0; row <= lastRow; ++row) {
    const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
    EXPECT_EQ(head.NoteKind(), row % 2 == 0 ? 0 : 2) << "row " << row;
    EXPECT_EQ(head.AccidentalCode, row % 2 == 0 ? 1 : 0) << "row " << row;
  }
  PlaceKey(2, 1, true, 1, BarStartOf(1, 1) + 2);
  for (int row = 0; row <= lastRow; ++row) {
    const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
    EXPECT_EQ(head.NoteKind(), row % 2 == 0 ? 0 : 2) << "row " << row;
    EXPECT_EQ(head.AccidentalCode, 1) << "row " << row;
  }
  test::Screenshot(kStaffProgramName, "piano-1-g-major-on-both-staves");

  // The right hand in computer-keyboard entry, a quarter 600 ms: three
  // quarters fill bar 1 and bar 2 each, the first bar after the clef,
  // key and metre too; a half and a quarter bar 3, a dotted half bar 4;
  // bar 5's dotted half is a key held under auto-repeat.
  test::ClickToolButton("a20");
  ASSERT_EQ(Settings.Int(si::PcKeyboardEntry), 1);
  ClickStaff(0, FirstNoteColumn + 1, 23);  // the entry cursor to the treble staff's first bar
  // In G major the digit keys play G4 A4 B4 C5 D5 E5 F#5.
  for (Qt::Key key : {Qt::Key_5, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5}) test::HoldKey(MainForm(), key, 450);
  // A wrong note taken back gives its place to the next one.
  const int cursorBefore = KeyboardCursor.EntryCursorColumn;
  test::HoldKey(MainForm(), Qt::Key_7, 450);
  test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(KeyboardCursor.EntryCursorColumn, cursorBefore) << "the entry cursor went back";
  test::HoldKey(MainForm(), Qt::Key_6, 1000);
  test::HoldKey(MainForm(), Qt::Key_4, 450);
  test::HoldKey(MainForm(), Qt::Key_3, 1600);
  HoldUnderAutoRepeat(Qt::Key_1, 1600);
  test::ClickToolButton("a20");
  const std::vector<int> bars = test::BarLineColumns(0);
  ASSERT_GE(bars.size(), 4u);
  EXPECT_EQ(NotesBetween(0, FirstNoteColumn, bars[0]), 3) << "bar 1";
  EXPECT_EQ(NotesBetween(0, bars[0], bars[1]), 3) << "bar 2";
  EXPECT_EQ(NotesBetween(0, bars[1], bars[2]), 2) << "bar 3";
  EXPECT_EQ(NotesBetween(0, bars[2], bars[3]), 1) << "bar 4";
  const std::vector<int> nextBars = test::BarLineColumns(2);
  ASSERT_FALSE(nextBars.empty());
  EXPECT_EQ(NotesBetween(2, FirstNoteColumn, nextBars[0]), 1) << "bar 5: one note however X repeats the key";
  test::Screenshot(kStaffProgramName, "piano-2-right-hand-typed");

  // The left hand clicked: a half and a quarter under each bar.
  const std::vector<RowNote> right = NotesOf(0);
  ASSERT_EQ(right.size(), 9u);
  const std::vector<RowNote> second = NotesOf(2);
  ASSERT_EQ(second.size(), 1u);
  struct LeftBar {
    int staff, halfColumn, quarterColumn, halfSlot, quarterSlot;
  };
  const LeftBar left[] = {
      {1, right[0].column, right[2].column, 20, 21},  {1, right[3].column, right[5].column, 22, 21},
      {1, right[6].column, right[7].column, 24, 23},  {1, right[8].column, bars[3] - 2, 23, 26},
      {3, second[0].column, second[0].column + 6, 20, 23},
  };
  for (const LeftBar& b : left) {
    test::ClickToolButton("a-2");
    ClickStaff(b.staff, b.halfColumn, b.halfSlot);
    test::ClickToolButton("a-3");
    ClickStaff(b.staff, b.quarterColumn, b.quarterSlot);
  }
  EXPECT_EQ(NotesOf(1).size(), 8u);
  EXPECT_EQ(NotesOf(3).size(), 2u);

  // A slur over the first bar, a sharp before bar 3's quarter, mf under
  // the first note, a fermata over each hand's last note.
  test::ClickToolButton("a11");
  ClickStaff(0, right[0].column, right[0].slot);
  {
    // The slur's editor opens over it; closed, the slur keeps its curve.
    test::WhenModal<ArcEditorWindow> editor([](ArcEditorWindow& w) { w.CloseWithResults(); });
    ClickStaff(0, right[2].column, right[2].slot);
    EXPECT_TRUE(editor.acted());
  }
  test::ClickToolButton("a45");
  ClickStaff(0, right[7].column - 1, right[7].slot);
  EXPECT_EQ(ScoreGrid.Get(right[7].column, right[7].slot, 0).AccidentalCode, 1) << "C sharp";
  test::ClickToolButton("a133");
  ClickStaff(0, right[0].column, 33);
  test::ClickToolButton("a14");
  ClickStaff(2, second[0].column, 15);
  ClickStaff(3, NotesOf(3)[0].column, 17);
  test::ClickToolButton("a-3");

  // A note deleted from the middle of the right hand's bar 2 by a double
  // click: the bar keeps its time.
  const RowNote deleted = right[4];
  const QPoint at(static_cast<int>((ColumnToX(deleted.column, 0) + 15) / 15.0), static_cast<int>(SlotToY(deleted.slot, 0) / 15.0));
  // As the window system gives a double click: a click, then the second
  // press as a double click and its release.
  QTest::mouseClick(form.Pic0, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(form.Pic0, Qt::LeftButton, Qt::NoModifier, at, 10);
  QTest::mouseRelease(form.Pic0, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  EXPECT_EQ(ScoreGrid.Get(deleted.column, deleted.slot, 0).SymbolCode, 0) << "the double click deleted the note";
  EXPECT_EQ(NotesOf(0).size(), 8u);

  // The repeat's end closes bar 4; the first ending reaches from bar 4's
  // note to that bar line, the second covers bar 5. The first route is the
  // digit chosen in the route window, taken without pressing its button;
  // the second is asked for by a click on the score made before a digit
  // is chosen, a click that writes nothing: the next two place the ending.
  test::ClickToolButton("a62");
  ClickStaff(0, bars[3], 30);
  ASSERT_EQ(ScoreGrid.Get(bars[3], kSlotBarLine, 0).SymbolCode, kCodeRepeatEnd);
  const int nextBar = test::BarLineColumns(2).at(0);
  const struct {
    int staff, from, to, digit;
    bool asked;
  } endings[] = {{0, right[8].column, bars[3], 1, false}, {2, second[0].column, nextBar, 2, true}};
  for (const auto& e : endings) {
    test::ClickToolButton("a74");
    JumpRouteWindow* route = Open设置跳转();
    ASSERT_NE(route, nullptr);
    if (e.asked) {
      const int notes = static_cast<int>(NotesOf(e.staff).size());
      test::WhenModal<JumpRouteWindow> ask([&e](JumpRouteWindow& window) {
        QApplication::processEvents();
        window.Command1[static_cast<std::size_t>(e.digit)]->click();
        window.Command2->click();
      });
      ClickStaff(e.staff, e.from, 16);
      ASSERT_TRUE(ask.acted()) << "the route was asked for";
      EXPECT_EQ(ScoreGrid.Get(e.from, kSlotJumpMark, e.staff).SymbolCode, 0) << "the click that asked wrote nothing";
      EXPECT_EQ(static_cast<int>(NotesOf(e.staff).size()), notes);
    } else {
      route->Command1[static_cast<std::size_t>(e.digit)]->click();
    }
    ClickStaff(e.staff, e.from, 16);
    ClickStaff(e.staff, e.to, 16);
  }
  const int firstEnding = right[8].column;
  EXPECT_EQ(ScoreGrid.Get(firstEnding, kSlotJumpMark, 0).CellText, "1.");
  EXPECT_EQ(ScoreGrid.Get(firstEnding, kSlotJumpMark, 1).CellText, "1.") << "both hands take the road";
  EXPECT_EQ(ScoreGrid.Get(second[0].column, kSlotJumpMark, 2).CellText, "2.");
  // An ending placed without a route asks for it; closed unanswered, the
  // window leaves the score as it was.
  {
    test::ClickToolButton("a74");
    Open设置跳转()->close();
    test::WhenModal<JumpRouteWindow> ask([](JumpRouteWindow& w) { w.close(); });
    ClickStaff(2, nextBar + 3, 16);
    EXPECT_TRUE(ask.acted()) << "the route was asked for";
    EXPECT_EQ(ScoreGrid.Get(nextBar + 3, kSlotJumpMark, 2).SymbolCode, 0);
    test::ClickToolButton("a-3");
  }
  test::Screenshot(kStaffProgramName, "piano-3-minuet-written");

  // Lyrics under the right hand, typed in lyric entry: a box under each
  // staff of the piece and none below its last staff; the verse stands
  // clear below the right hand's stems.
  test::ClickToolButton("a59");
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(form.Text1[static_cast<std::size_t>(i)]->isVisible(), i < std::min(ScreenRowCount, Settings.Int(si::LastRow) + 1))
        << "box " << i;
  test::ActivateMainWindow();
  QTest::mouseClick(form.Text1[0]->viewport(), Qt::LeftButton);
  test::CommitText(QString::fromUtf8("小步舞曲轻轻跳"));
  test::Screenshot(kStaffProgramName, "piano-4-lyric-entry");
  test::ClickToolButton("a59");
  ASSERT_EQ(Settings.Int(si::LyricEntry), 0);
  test::Screenshot(kStaffProgramName, "piano-5-lyrics-under-the-right-hand");

  // The export plays it as written: the repeat, the first ending once, the
  // second ending after the repeat; the right hand's bar 2 short of a
  // beat is silent for it, so bar 3 starts with the left hand's; a
  // fermata holds its note half as long again, so the left hand's last
  // quarter comes after its held half.
  std::string read;
  const std::vector<test::SoundedNote> notes = test::SaveAndExport(form, "lorstaff-minuet", read);
  std::vector<std::vector<int>> starts;  // quarters, per track that sounds
  int track = -1;
  for (const test::SoundedNote& n : notes) {
    if (n.track != track) starts.emplace_back();
    track = n.track;
    starts.back().push_back(n.start / 96);
  }
  ASSERT_EQ(starts.size(), 2u) << read;
  EXPECT_EQ(starts[0], (std::vector<int>{0, 1, 2, 3, 4, 6, 8, 9, 12, 13, 14, 15, 16, 18, 20, 21})) << read;
  EXPECT_EQ(starts[1], (std::vector<int>{0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 24})) << read;
}

}  // namespace
}  // namespace lor
