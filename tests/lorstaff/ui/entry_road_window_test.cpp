// Lorstaff in a real window on the road of a new score: the empty bars
// after the first note stay on the screen while the preview ends the piece
// at its final bar; a key held across a bar line in computer-keyboard entry
// is written as two tied notes that play as one, a three-beat note shows
// its dot, and stems above the middle line point down. Screenshots of each
// stage go to the screenshot folder, with the exported MIDI file.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "dialogs/voices/VoiceDialog.h"
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrintPreviewWindow.h"
#include "marks/ArcTag.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "tests/lorstaff/ui/MidoNotes.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/RealWindow.h"
#include "tests/ScreenshotFolder.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

using test::kStaffProgramName;

using StaffEntryRoad = test::StaffProgramTest;

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Dark pixels down the column of x between y0 and y1 (pixels of the score
// picture).
int DarkRun(const QImage& picture, int x, int y0, int y1) {
  int dark = 0;
  for (int y = y0; y <= y1; ++y) dark += Dark(picture, x, y);
  return dark;
}

// The first row's staff on the main window's picture: whether a bar line
// stands at the column (a dark stroke through the four spaces), and how far
// right its middle line reaches.
struct ShownStaff {
  QImage picture = MainForm().Pic0->grab().toImage();
  int top = static_cast<int>(SlotToY(19, 0) / 15), bottom = static_cast<int>(SlotToY(27, 0) / 15);

  bool BarLineAt(int column) const {
    const int x = static_cast<int>(ColumnToX(column, 0) / 15);
    for (int dx = -2; dx <= 2; ++dx)
      if (DarkRun(picture, x + dx, top + 2, bottom - 2) >= bottom - top - 6) return true;
    return false;
  }
  int LinesEnd() const {
    const int y = static_cast<int>(SlotToY(23, 0) / 15);
    int end = 0;
    for (int x = 0; x < picture.width(); ++x)
      if (Dark(picture, x, y) || Dark(picture, x, y + 1) || Dark(picture, x, y - 1)) end = x;
    return end;
  }
};

// The staff notes of the first row: column, slot, value, dots, stem and
// the tie items of the cell.
struct Written {
  int column, slot, value, dots, stemDown;
  bool tieHead, tieTail;
  bool operator==(const Written&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Written& w) {
  return out << "{" << w.column << ", " << w.slot << ", " << w.value << ", " << w.dots << ", " << w.stemDown << ", "
             << w.tieHead << ", " << w.tieTail << "}";
}
std::vector<Written> WrittenNotes(int from) {
  std::vector<Written> notes;
  for (int c = from; c < ColumnCount; ++c)
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
      if (const ScoreCell& cell = ScoreGrid.Get(c, slot, 0); cell.SymbolCode == kCodeStaffNote)
        notes.push_back({c, slot, cell.ValueCode, cell.DotCount, cell.StemFlag, HasArcTag(cell.CellText, kTieHead),
                         HasArcTag(cell.CellText, kTieTail)});
  return notes;
}

// A key of the computer keyboard held for `ms` during keyboard entry.
void Hold(Qt::Key key, int ms) { test::HoldKey(MainForm(), key, ms); }

// After the first note of a new score the later bars of its system stay on
// the screen, bar lines and staff lines to the row's end; the preview ends
// the piece at the final bar after that note.
TEST_F(StaffEntryRoad, TheBarsAheadStayOnTheScreen) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  const std::vector<int> bars = test::BarLineColumns(0);
  ASSERT_GE(bars.size(), 3u);
  const ShownStaff empty;
  const int rowEnd = empty.LinesEnd();
  test::Screenshot(kStaffProgramName, "bars-ahead-0-new-score");

  test::TypeKey(Qt::Key_3);
  test::ClickCell(test::BarStart(0), 21);
  ASSERT_EQ(ScoreGrid.Get(test::BarStart(0), 21, 0).SymbolCode, kCodeStaffNote);
  test::Screenshot(kStaffProgramName, "bars-ahead-1-first-note");
  const ShownStaff shown;
  for (int column : bars) EXPECT_TRUE(shown.BarLineAt(column)) << "the bar line at column " << column;
  EXPECT_GE(shown.LinesEnd(), rowEnd - 2) << "the staff lines run to the row's end";

  ShowPrintPreview();
  ASSERT_NE(PrintPreview(), nullptr);
  test::Screenshot(kStaffProgramName, "bars-ahead-2-preview");
  PrintPreview()->close();
  UnloadPrintPreview();
}

// Computer-keyboard entry (a20) in a new 4/4 score at tempo 100, a quarter
// 600 ms: a key held for a half from the last beat of the bar is written as
// a quarter tied over the bar line to a quarter, and exported as one note;
// a key held for three beats is a half with its dot; notes above the
// middle line stem down, notes below it up.
TEST_F(StaffEntryRoad, AKeyHeldAcrossABarLineIsWrittenTied) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  // A new score of four-quarter bars (18 columns a bar, as the wizard's
  // 4/4 gives), whatever an earlier run of the program left.
  Settings[si::BarsPerLine] = 0;
  test::TypeKey(Qt::Key_N, Qt::ControlModifier);
  test::SetMetreInVoiceWindow(4, 4);
  Settings[si::Tempo] = 100;
  const std::vector<int> bars = test::BarLineColumns(0);
  ASSERT_GE(bars.size(), 2u);
  ASSERT_EQ(bars[1] - bars[0], 18);

  test::ClickToolButton("a20");
  ASSERT_EQ(Settings.Int(si::PcKeyboardEntry), 1);
  const int start = FirstNoteColumn + 1;
  test::ClickCell(start, 23);
  ASSERT_EQ(KeyboardCursor.EntryCursorColumn, start);
  Hold(Qt::Key_1, 450);   // C4, a quarter
  Hold(Qt::Key_Q, 450);   // C5
  Hold(Qt::Key_3, 450);   // E4
  Hold(Qt::Key_E, 1000);  // E5 for a half, from the bar's last beat
  Hold(Qt::Key_5, 1600);  // G4 for three beats
  test::Screenshot(kStaffProgramName, "held-note-1-entered");
  test::ClickToolButton("a20");
  ASSERT_EQ(Settings.Int(si::PcKeyboardEntry), 0);
  test::Screenshot(kStaffProgramName, "held-note-2-entry-done");

  // Slots: C4 29, C5 22, E4 27, E5 20, G4 25; a stem down is 1.
  const int bar2 = bars[0] + 2;
  const std::vector<Written> expected = {
      {start, 29, 12, 0, 0, false, false},     {start + 4, 22, 12, 0, 1, false, false},
      {start + 8, 27, 12, 0, 0, false, false}, {start + 12, 20, 12, 0, 1, true, false},
      {bar2, 20, 12, 0, 1, false, true},       {bar2 + 4, 25, 6, 1, 0, false, false},
  };
  EXPECT_EQ(WrittenNotes(start), expected);

  // The export sounds E5 once, from the bar's last beat for as long as a
  // half (96 ticks a quarter; a note sounds for most of its length).
  const test::TempFolder folder("lorstaff_held_note");
  const fs::path midi = folder / "lorstaff-held-note.mid";
  dialogs::QueueFileAnswer(midi.string());
  ASSERT_TRUE(form.DoneMIDI());
  test::KeepInScreenshotFolder(midi, midi.filename().string());
  std::string read;
  const std::vector<test::SoundedNote> notes = test::NotesReadByMido(midi, read);
  ASSERT_EQ(notes.size(), 5u) << read;
  EXPECT_EQ(notes[3].key, 76) << read;
  EXPECT_EQ(notes[3].start - notes[0].start, 3 * 96) << read;
  EXPECT_GT(notes[3].length, 96) << read;
  EXPECT_LE(notes[3].length, 2 * 96) << read;
  EXPECT_EQ(notes[4].start - notes[3].start, 2 * 96) << "G4 follows the half " << read;
}

}  // namespace
}  // namespace lor
