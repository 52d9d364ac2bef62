// A fermata clicked onto the score shows at once as every later redraw of
// the page draws it: turned over under its notes and clear of their stems,
// octave dots and verse, not the tool's upright glyph where the click fell.
// In the main window of both programs.
#include <QCoreApplication>
#include <QImage>

#include <string>

#include "core/Initialisation.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "platform/MidiOut.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"
#include "tests/mainwin/ClickedWindowTest.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using ClickedFermata = test::ClickedWindowTest;

constexpr int kColumn = 12;
constexpr int kFermataKey = 14;

// A note of the first row, numbered (with its octave dots) or on a staff
// (a melody whose stems point up or down), with a verse under it.
struct Case {
  const char* name;
  bool staff;
  int noteSlot;
  int octave;       // a numbered note's dots, negative below
  int voiceMode;    // a staff note's melody
  int clickedSlot;  // where the fermata is clicked
};
constexpr Case kCases[] = {
    {"under a low numbered note", false, 23, -1, 0, 29},
    {"over a numbered note two octaves up", false, 23, 2, 0, 17},
    {"over a stem up", true, 25, 0, 2, 19},
    {"under a stem down, on the verse", true, 22, 0, 1, 30},
};

void PutCase(const Case& k) {
  if (k.staff) {
    test::NewStaffScore(1);
    test::PutStaffChord(kColumn, 0, {{k.noteSlot, 12, 0, 0, 1, static_cast<std::uint8_t>(k.voiceMode)}});
  } else {
    test::FreshScore();
    test::PutNote(kColumn, 0, 5, 12);
    if (k.octave != 0) {
      static constexpr std::int16_t kOctaveCodes[] = {63, 62, 61, 0, 60, 59, 58};
      ScoreGrid.At(kColumn, 22, 0).SymbolCode = kOctaveCodes[k.octave + 3];
      ScoreGrid.At(kColumn, kSlotOccupancy, 0).SymbolCode += 1;
    }
  }
  std::string verse;
  for (int c = FirstNoteColumn; c < kColumn; ++c) verse += "  ";
  LyricsOfRow(0) = verse + "春";
  RebuildVisibleRowMap();
}

TEST_F(ClickedFermata, ShowsAtOnceAsTheNextRedrawDrawsIt) {
  MainWindow& form = MainForm();
  QtSurface& picture = form.Pic0->Surface();
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    PutCase(k);
    RedrawPage(0);
    const QImage before = picture.RetainedImage().copy();
    ToolbarCommand("a" + std::to_string(kFermataKey), ToolbarOfKey[kFermataKey]);
    const double x = ColumnToX(kColumn, 0) + 15, y = SlotToY(k.clickedSlot, 0);
    form.Pic0_MouseDown(test::kLeftButton, 0, x, y);
    form.Pic0_MouseUp(test::kLeftButton, 0, x, y);
    ASSERT_EQ(ScoreGrid.Get(kColumn, k.clickedSlot, 0).SymbolCode, kCodeFermata);
    const QImage atOnce = picture.RetainedImage().copy();
    EXPECT_NE(atOnce, before) << "the fermata shows at once";
    RedrawPage(0);
    EXPECT_EQ(atOnce, picture.RetainedImage()) << "the next redraw draws what the click showed";
  }
}

}  // namespace
}  // namespace lor
