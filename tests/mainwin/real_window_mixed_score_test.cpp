// Lornum in a real window: a folk song in 1=F with a bass line in a staff
// voice, written as a user writes it. The staff voice starts in the song's
// key, takes a bass clef that stands where its notes are read, its stems
// turn by the middle line, its head keeps room for a repeat-start bar and
// the song's header stands clear of a chord (also reopened and in the
// preview); keyboard entry keeps the staff's lines; a note writes the
// value the toolbar shows, and a new score starts with quarters. Copies of
// the export and the score are kept beside the screenshots. Also the
// duration check's first bar and the small zooms. Screenshots of each
// stage go to the screenshot folder.
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "dialogs/keytext/KeyChoiceWindow.h"
#include "dialogs/marksdialogs/KeySignatureWindow.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "mainwin/MainWindow.h"
#include "mainwin/export/MidiExportTextsWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrintPreviewWindow.h"
#include "platform/Dialogs.h"
#include "marks/KeyTables.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/NumberedProgramTest.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/RealWindow.h"
#include "tests/ScreenshotFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

constexpr int kNumbered = 0, kStaff = 1;  // display rows

using MixedScoreRealWindow = test::NumberedProgramTest;

double CellX(int displayRow, int column) { return ColumnToX(column, GridRowOfDisplayRow(displayRow)) + 15; }

void ClickOn(int displayRow, int column, int slot) { test::ClickAt(CellX(displayRow, column), SlotToY(slot, displayRow)); }

// The pointer brought over a cell, as the user moves the mouse there.
void PointOver(int displayRow, int column, int slot) {
  const QPoint at(static_cast<int>(CellX(displayRow, column) / 15), static_cast<int>(SlotToY(slot, displayRow) / 15));
  QCursor::setPos(MainForm().Pic0->mapToGlobal(at));
  QTest::qWait(50);
}

const ScoreCell& HeadOf(int row) { return ScoreGrid.Get(FirstColumn, kHeadCellSlot, row); }

// The first column of bar `bar` (from 0) of the first row, counting the
// plain bar lines only: a repeat-start bar opens the first bar.
int BarStartColumn(int bar) {
  int column = FirstNoteColumn;
  for (int lines = 0; lines < bar && column < ColumnCount; ++column)
    if (ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode == kCodeBarLine) ++lines;
  return column;
}

// How many of the row's staff lines are drawn across its first bar.
int StaffLinesShown(int displayRow) {
  const QImage picture = MainForm().Pic0->grab().toImage();
  const int from = static_cast<int>(CellX(displayRow, FirstNoteColumn + 1) / 15);
  const int to = static_cast<int>(CellX(displayRow, BarStartColumn(1) - 2) / 15);
  int lines = 0;
  for (int line = -2; line <= 2; ++line) {
    const int y = static_cast<int>(std::lround(SlotToY(23 + 2 * line, displayRow) / 15.0));
    int dark = 0;
    for (int x = from; x < to; ++x)
      for (int dy = -1; dy <= 1; ++dy) dark += qGray(picture.pixel(x, y + dy)) < 128 ? 1 : 0;
    lines += dark >= (to - from) * 9 / 10 ? 1 : 0;
  }
  return lines;
}

// The saved cells without the columns' occupancy counts, which a file
// reopened counts afresh.
std::vector<ScoreCell> WithoutCounts(std::vector<ScoreCell> cells) {
  const int slotCount = ScoreGrid.SlotHi() - ScoreGrid.SlotLo() + 1;
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (static_cast<int>(i) % slotCount == kSlotOccupancy - ScoreGrid.SlotLo()) cells[i] = ScoreCell{};
  return cells;
}

TEST_F(MixedScoreRealWindow, AFolkSongWithABassLineInAStaffVoice) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  form.Menu("ytor")->trigger();
  ASSERT_EQ(Settings.Int(si::VoiceCount), 2);

  // 1=F for the song, clicked at the head of the first row.
  test::WhenModal<KeyChoiceWindow> chooseF([](KeyChoiceWindow& window) {
    for (QPushButton* key : window.Command1)
      if (key->text() == QStringLiteral("1=F")) key->click();
    window.Command2->click();
  });
  test::ClickToolButton("a42");
  ASSERT_TRUE(chooseF.acted());
  ClickOn(kNumbered, FirstNoteColumn, 23);
  ASSERT_EQ(HeadOf(0).DegreeBit, 7) << "the key mark of 1=F";

  // The second voice becomes a staff: it starts in F, one flat.
  test::MakeVoiceAStaff(kStaff);
  ASSERT_NE(IsStaffLine(1), 0);
  EXPECT_EQ(HeadOf(1).AccidentalCode, -1) << "the staff starts in the song's key";
  EXPECT_EQ(HeadOf(1).DegreeBit, 0) << "with a treble clef";
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-a-staff-in-f");

  // The bass clef for the staff, from the staff's key window.
  dialogs::QueueMsgBoxAnswer(vbNo);
  test::WhenModal<KeySignatureWindow> chooseBass([](KeySignatureWindow& window) {
    window.findChild<QPushButton*>(QStringLiteral("Clef2"))->click();
    QListWidget* keys = window.findChild<QListWidget*>();
    QListWidgetItem* oneFlat = keys->item(8);
    QTest::mouseClick(keys->viewport(), Qt::LeftButton, Qt::NoModifier, keys->visualItemRect(oneFlat).center());
    window.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
  });
  test::ClickToolButton("a42");
  ASSERT_TRUE(chooseBass.acted());
  ClickOn(kStaff, FirstNoteColumn, 23);
  EXPECT_EQ(HeadOf(1).DegreeBit, 2) << "a bass clef";
  EXPECT_EQ(HeadOf(1).AccidentalCode, -1);
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-b-bass-clef");

  // A repeat-start bar at the start of the rows.
  const int start = FirstNoteColumn;
  ASSERT_LT(start + 7, BarStartColumn(1) - 1) << "the bass line fits the first bar";
  test::ClickToolButton("a61");
  ClickOn(kStaff, start, 23);
  ASSERT_EQ(ScoreGrid.Get(start, kSlotBarLine, 1).SymbolCode, 241);

  // The bass line in quarters, two columns apart: A3 F3 B flat 2 (the key's
  // flat) G2; the stems of the two high notes point down.
  PointOver(kStaff, start + 1, 23);
  test::TypeKey(Qt::Key_3);
  EXPECT_TRUE(form.ToolButton("a-3")->isChecked());
  const int bassSlots[] = {19, 21, 25, 27};
  for (int i = 0; i < 4; ++i) ClickOn(kStaff, start + 1 + 2 * i, bassSlots[i]);
  for (int i = 0; i < 4; ++i) {
    const ScoreCell& note = ScoreGrid.Get(start + 1 + 2 * i, bassSlots[i], 1);
    ASSERT_EQ(note.SymbolCode, kCodeStaffNote) << i;
    EXPECT_EQ(note.NoteKind(), 1) << "note " << i << " is a note";
    EXPECT_EQ(note.StemFlag, i < 2 ? 1 : 0) << "the stem of note " << i;
  }

  // The song: a chord 1 3 5 stacked at the start, then 2 3 5.
  form.Menu("zddj")->trigger();
  ASSERT_EQ(Settings.Int(si::StackIntoChords), 1);
  PointOver(kNumbered, start + 1, 23);
  for (const auto& [key, slot] : {std::pair{Qt::Key_1, 23}, std::pair{Qt::Key_3, 17}, std::pair{Qt::Key_5, 11}}) {
    test::TypeKey(key);
    ClickOn(kNumbered, start + 1, slot);
  }
  form.Menu("zjqd")->trigger();
  EXPECT_EQ(ScoreGrid.Get(start + 1, 11, 0).SymbolCode, kCodeNumberedNote) << "a chord of three";
  for (const auto& [key, column] :
       {std::pair{Qt::Key_2, start + 3}, std::pair{Qt::Key_3, start + 5}, std::pair{Qt::Key_5, start + 7}}) {
    test::TypeKey(key);
    ClickOn(kNumbered, column, 23);
  }
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-c-head-header-stems");

  // In bar 2 a staff half, then degrees on the numbered row: each writes
  // the value the duration-line buttons show, which the staff half leaves
  // up; "V" puts the one-dash button down and "C" lifts it.
  const int bar2 = BarStartColumn(1);
  ASSERT_LT(bar2 + 4, BarStartColumn(2) - 1);
  constexpr int kF3 = 21;
  PointOver(kStaff, bar2, kF3);
  test::TypeKey(Qt::Key_2);
  ClickOn(kStaff, bar2, kF3);
  EXPECT_EQ(ScoreGrid.Get(bar2, kF3, 1).ValueCode, 6);
  EXPECT_EQ(ScoreGrid.Get(bar2, kF3, 1).NoteKind(), 1) << "a note, drawn with a half's head";
  PointOver(kNumbered, bar2, 23);
  EXPECT_FALSE(form.ToolButton("a82")->isChecked()) << "the staff half is not a numbered half";
  test::TypeKey(Qt::Key_5);
  ClickOn(kNumbered, bar2, 23);
  EXPECT_EQ(ScoreGrid.Get(bar2, 23, 0).ValueCode, 12) << "no duration line down: a quarter";
  test::TypeKey(Qt::Key_V);
  EXPECT_TRUE(form.ToolButton("a82")->isChecked());
  test::TypeKey(Qt::Key_5);
  ClickOn(kNumbered, bar2 + 2, 23);
  EXPECT_EQ(ScoreGrid.Get(bar2 + 2, 23, 0).ValueCode, 6) << "one dash down: a half";
  test::TypeKey(Qt::Key_C);
  EXPECT_FALSE(form.ToolButton("a82")->isChecked());
  test::TypeKey(Qt::Key_1);
  ClickOn(kNumbered, bar2 + 4, 23);
  EXPECT_EQ(ScoreGrid.Get(bar2 + 4, 23, 0).ValueCode, 12) << "no duration line down: a quarter";
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-d-values");

  // Keyboard entry hides the guide lines, not the staff's lines.
  EXPECT_EQ(StaffLinesShown(kStaff), 5);
  test::ClickToolButton("a20");
  ASSERT_EQ(Settings.Int(si::PureNotes), 1);
  EXPECT_EQ(StaffLinesShown(kStaff), 5) << "keyboard entry keeps the staff's five lines";
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-e-keyboard-entry");
  test::ClickToolButton("a20");

  // The export, for the notes' starts and lengths.
  const fs::path midi = Home() / "lornum-mixed.mid";
  dialogs::QueueFileAnswer(midi.string());
  test::WhenModal<MidiExportTextsWindow> exportIt([](MidiExportTextsWindow& window) { window.Command1->click(); });
  form.Menu("zhmidi")->trigger();
  ASSERT_TRUE(exportIt.acted());
  EXPECT_TRUE(fs::exists(midi));
  test::KeepInScreenshotFolder(midi, midi.filename().string());

  // Saved and reopened, and in the preview, the header and the head look
  // the same.
  const fs::path file = Home() / "data" / "民歌.mjw";
  const std::vector<ScoreCell> written = test::SavedCells(4);
  dialogs::QueueFileAnswer(file.string());
  dialogs::QueueMsgBoxAnswer(vbNo);
  // The window has the keys again after the export's window.
  test::ActivateMainWindow();
  test::TypeKey(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(fs::exists(file));
  test::KeepInScreenshotFolder(file, "lornum-mixed.mjw");
  test::ClickToolButton("a82");
  test::TypeKey(Qt::Key_N, Qt::ControlModifier);
  EXPECT_FALSE(form.ToolButton("a82")->isChecked());
  EXPECT_EQ(CurrentValueCode, 12) << "a new score starts with quarters";
  form.Menu("KSLQM(0)")->trigger();
  ASSERT_EQ(CurrentFileName, file.string());
  EXPECT_TRUE(WithoutCounts(test::SavedCells(4)) == WithoutCounts(written));
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-f-reopened");
  ShowPrintPreview();
  QApplication::processEvents();
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-g-preview");
  PrintPreview()->ReturnToScore();
  QApplication::processEvents();
}

// 1=G for the piece, then the second voice turned into a staff that starts
// in G on every system: one Ctrl+Z takes the staff back and every row
// keeps G, the next one takes the key back and every row is in C again.
// The first Ctrl+Z used to take the key back from the header and the first
// system only, the second system's staff keeping its sharp.
TEST_F(MixedScoreRealWindow, OneUndoGivesEveryRowBackItsKey) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  form.Menu("ytor")->trigger();
  ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
  constexpr int kKeyOfG = 9;
  test::WhenModal<KeyChoiceWindow> chooseG([](KeyChoiceWindow& window) {
    for (QPushButton* key : window.Command1)
      if (key->text() == QStringLiteral("1=G")) key->click();
    window.Command2->click();
  });
  test::ClickToolButton("a42");
  ASSERT_TRUE(chooseG.acted());
  ClickOn(kNumbered, FirstNoteColumn, 23);
  ASSERT_EQ(HeadOf(0).DegreeBit, kKeyOfG);

  test::MakeVoiceAStaff(kStaff);
  for (int row : {1, 3}) {
    ASSERT_NE(IsStaffLine(row), 0) << row;
    EXPECT_EQ(HeadOf(row).AccidentalCode, 1) << "the staff of row " << row << " starts in G";
  }
  test::Screenshot(test::kNumberedScreenshotPrefix, "undo-a-staff-in-g");

  test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(IsStaffLine(1), 0) << "the first undo takes the staff back";
  EXPECT_EQ(HeadOf(0).DegreeBit, kKeyOfG);
  EXPECT_EQ(HeadOf(1).DegreeBit, kKeyOfG) << "the second voice in G again";
  EXPECT_EQ(HeadOf(3).SymbolCode, 0) << "the second system's rows take the key from the first";
  test::Screenshot(test::kNumberedScreenshotPrefix, "undo-b-one-undo");

  test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  for (int row : {0, 1, 2, 3}) EXPECT_EQ(HeadOf(row).SymbolCode, 0) << "row " << row << " in C";
  test::Screenshot(test::kNumberedScreenshotPrefix, "undo-c-two-undos");
}

// The other order: the second voice turned into a staff first, then 1=G
// chosen with the key tool for the song (a mixed score: the numbered key,
// "是" to the question) and clicked at the head of the first row. The
// header shows 1=G and both systems' staves take the F sharp; they used to
// stay in C.
TEST_F(MixedScoreRealWindow, AKeyChosenAfterAVoiceBecameAStaffReachesTheStaff) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  form.Menu("ytor")->trigger();
  ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
  test::MakeVoiceAStaff(kStaff);
  for (int row : {1, 3}) ASSERT_EQ(HeadOf(row).AccidentalCode, 0) << "the staff of row " << row << " starts in C";
  test::Screenshot(test::kNumberedScreenshotPrefix, "key-after-staff-a-staff-in-c");

  constexpr int kKeyOfG = 9;
  test::WhenModal<KeyChoiceWindow> chooseG([](KeyChoiceWindow& window) {
    for (QPushButton* key : window.Command1)
      if (key->text() == QStringLiteral("1=G")) key->click();
    window.Command2->click();
  });
  dialogs::QueueMsgBoxAnswer(vbYes);  // a numbered key for the mixed score
  test::ClickToolButton("a42");
  ASSERT_TRUE(chooseG.acted());
  ClickOn(kNumbered, FirstNoteColumn, 23);
  ASSERT_EQ(OpeningKeyIndex(), kKeyOfG) << "the header's key";
  for (int row : {1, 3}) {
    EXPECT_EQ(HeadOf(row).AccidentalCode, 1) << "the staff of row " << row << " takes G's sharp";
    EXPECT_EQ(SlotToPitch(HeadOf(row).DegreeBit, HeadOf(row).AccidentalCode, 19, 0), 78) << "its top line is F sharp";
  }
  test::Screenshot(test::kNumberedScreenshotPrefix, "key-after-staff-b-header-and-staff-in-g");

  // The shortcut reaches the window once it is active again after the key
  // window.
  test::ActivateMainWindow();
  test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(OpeningKeyIndex(), 2) << "one undo takes the key back";
  for (int row : {1, 3}) EXPECT_EQ(HeadOf(row).AccidentalCode, 0) << "and the staff of row " << row << " is in C again";
}

// The duration check marks a first bar that holds too much, and its marks
// are there again after the print preview while its button is down.
TEST_F(MixedScoreRealWindow, TheDurationCheckMarksTheFirstBarAndOutlivesThePreview) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  test::NewScoreInTwoFour();
  const int bar1 = test::BarStart(0), bar2 = test::BarStart(1);
  for (int column : {bar1, bar1 + 2, bar1 + 4}) {
    test::TypeKey(Qt::Key_1);
    test::ClickCell(column, 23);
  }
  ASSERT_LT(bar1 + 4, bar2 - 1);
  const auto red = [](int column) {
    const QImage picture = MainForm().Pic0->grab().toImage();
    const int x = static_cast<int>(std::lround(ColumnToX(column, 0) / 15.0));
    const int y = static_cast<int>(std::lround(SlotToY(23, 0) / 15.0));
    for (int dx = -3; dx <= 3; ++dx) {
      const QRgb p = picture.pixel(x + dx, y);
      if (qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90) return true;
    }
    return false;
  };
  test::ClickToolButton("a24");
  EXPECT_TRUE(red(bar2 - 1)) << "three quarters in the first bar of 2/4";
  test::Screenshot(test::kNumberedScreenshotPrefix, "barcheck-first-bar");
  ShowPrintPreview();
  QApplication::processEvents();
  PrintPreview()->ReturnToScore();
  QApplication::processEvents();
  EXPECT_TRUE(MainForm().ToolButton("a24")->isChecked());
  EXPECT_TRUE(red(bar2 - 1)) << "the mark after the preview";
  test::Screenshot(test::kNumberedScreenshotPrefix, "barcheck-after-preview");
  test::ClickToolButton("a24");
}

// At 25 % and 50 % the title stands above the header, the page ends with
// the score's last row, and the symbol palette stands clear of the page.
TEST_F(MixedScoreRealWindow, SmallZoomsShowTheWholeScoreAndNothingPastIt) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  ScoreTitle = "小路";
  for (const char* zoom : {"25%", "50%"}) {
    SCOPED_TRACE(zoom);
    form.Combo1->setCurrentText(QString::fromLatin1(zoom));
    emit form.Combo1->textActivated(QString::fromLatin1(zoom));
    QApplication::processEvents();
    const int last = Settings.Int(si::LastRow);
    if (std::string(zoom) == "25%") {
      ASSERT_GT(VisibleRowCount(), last + 1) << "the screen has room past the end";
    }
    if (VisibleRowCount() > last + 1) {
      const QImage picture = form.Pic0->grab().toImage();
      const int below = static_cast<int>(SlotToY(40, DisplayRowOfGridRow(last)) / 15);
      int inked = 0;
      for (int y = below; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) inked += qGray(picture.pixel(x, y)) < 250 ? 1 : 0;
      EXPECT_EQ(inked, 0) << "nothing past the score's last row";
    }
    const int pageRight =
        form.Pic0->mapToGlobal(QPoint(static_cast<int>(ColumnToX(ColumnCount, 0) / 15), 0)).x();
    for (int k = 3; k <= 14; ++k) {
      QWidget* palette = form.Toolbar1[static_cast<std::size_t>(k)];
      if (palette->isVisible()) {
        EXPECT_GT(palette->mapToGlobal(QPoint(0, 0)).x(), pageRight) << "palette " << k;
      }
    }
    test::Screenshot(test::kNumberedScreenshotPrefix, std::string("zoom-small-") + zoom);
  }
}

}  // namespace
}  // namespace lor
