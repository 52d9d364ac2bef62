// Lorstaff in a real window as a musician marks a staff of two melodies:
// the upper melody written with the upper-melody key, the lower one with
// the lower-melody key, then a staccato and an accent clicked below two
// notes of the lower melody, where its stems point; the export read note
// by note by python3-mido: each mark shortens or strengthens its own note
// and no other, not the upper melody's note struck with it nor the note
// after it. And a fermata clicked a little under a piano's low bass note,
// where the click lies in the band of the next system's treble staff, by
// the window system's own pointer (xdotool): it holds that bass note, not
// the treble's note under the click. Screenshots of each stage go to the
// screenshot folder.
#include <QApplication>
#include <QPoint>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "tests/lorstaff/ui/MidoNotes.h"
#include "tests/lorstaff/ui/SavedAndExported.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"
#include "tests/lorstaff/ui/StaffWindowSteps.h"
#include "render/VisibleRows.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/ProgramWindows.h"
#include "tests/mainwin/RealWindow.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

using test::ChooseMelody;
using test::ClickStaff;
using test::kStaffProgramName;

using StaffMarksRoad = test::StaffProgramTest;

TEST_F(StaffMarksRoad, MarksBelowTheLowerMelodyActOnTheirOwnNotes) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  test::TypeKey(Qt::Key_N, Qt::ControlModifier);
  test::SetMetreInVoiceWindow(4, 4);
  const std::vector<int> bars = test::BarLineColumns(0);
  ASSERT_GE(bars.size(), 2u);
  const int start = FirstNoteColumn, end = bars[0];
  ASSERT_GE(end - start, 8) << "room for four beats";
  const auto beat = [&](int b) { return start + b * (end - start) / 4; };

  // Treble slots: the upper melody C5 B4 A4 G4, the lower one E4 D4 C4 B3,
  // each a quarter a beat; a half of each in the next bar, D5 and F4.
  constexpr int upper[] = {22, 23, 24, 25}, lower[] = {27, 28, 29, 30};
  ChooseMelody("a-15");
  test::ClickToolButton("a-3");
  for (int b = 0; b < 4; ++b) test::ClickCell(beat(b), upper[b]);
  test::ClickToolButton("a-2");
  test::ClickCell(end + 1, 21);
  ChooseMelody("a-14");
  test::ClickToolButton("a-3");
  for (int b = 0; b < 4; ++b) test::ClickCell(beat(b), lower[b]);
  test::ClickToolButton("a-2");
  test::ClickCell(end + 1, 26);
  test::ClickToolButton("a-13");
  test::Screenshot(kStaffProgramName, "marks-0-two-melodies");

  // A staccato below the lower melody's D4 (beat 2), an accent below its
  // C4 (beat 3): three slots under the note, nearer to it than to the
  // upper melody's note above.
  constexpr int kStaccatoBeat = 1, kAccentBeat = 2;
  test::ClickToolButton("a17");
  test::ClickCell(beat(kStaccatoBeat), lower[kStaccatoBeat] + 3);
  test::ClickToolButton("a16");
  test::ClickCell(beat(kAccentBeat), lower[kAccentBeat] + 3);
  ASSERT_EQ(ScoreGrid.Get(beat(kStaccatoBeat), lower[kStaccatoBeat] + 3, 0).SymbolCode, 103);
  ASSERT_EQ(ScoreGrid.Get(beat(kAccentBeat), lower[kAccentBeat] + 3, 0).SymbolCode, 100);
  test::Screenshot(kStaffProgramName, "marks-1-staccato-and-accent-below");

  std::string read;
  const std::vector<test::SoundedNote> notes = test::SaveAndExport(form, "lorstaff-marks", read);
  ASSERT_EQ(notes.size(), 10u) << read;

  // The two melodies of a beat are struck together in one track, with the
  // same beat accent: every note sounds as long and as loud as the other
  // melody's note of its beat, but the staccato note, which is shorter,
  // and the accented note, which is louder.
  const auto at = [&](int key) {
    const auto found = std::find_if(notes.begin(), notes.end(), [key](const test::SoundedNote& n) { return n.key == key; });
    EXPECT_NE(found, notes.end()) << "key " << key << "\n" << read;
    return found != notes.end() ? *found : test::SoundedNote{};
  };
  constexpr int upperKeys[] = {72, 71, 69, 67}, lowerKeys[] = {64, 62, 60, 59};
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE("beat " + std::to_string(b + 1));
    const test::SoundedNote high = at(upperKeys[b]), low = at(lowerKeys[b]);
    EXPECT_EQ(high.start, b * 96) << read;
    EXPECT_EQ(low.start, b * 96) << read;
    EXPECT_EQ(high.length, at(upperKeys[0]).length) << "the upper melody plays as written\n" << read;
    if (b == kStaccatoBeat)
      EXPECT_LT(low.length, high.length) << "the staccato shortens its own note\n" << read;
    else
      EXPECT_EQ(low.length, high.length) << read;
    if (b == kAccentBeat)
      EXPECT_GT(low.velocity, high.velocity) << "the accent strengthens its own note\n" << read;
    else
      EXPECT_EQ(low.velocity, high.velocity) << read;
  }
}

TEST_F(StaffMarksRoad, AFermataClickedUnderALowBassNoteHoldsThatNote) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  test::NewPianoScore("低音延长");
  test::SetMetreInVoiceWindow(4, 4);
  // A bar of quarters on the first system's bass staff, C2 on its second
  // ledger line under the staff, and one of E5 on the next system's treble.
  constexpr int kLowC = 31, kHighE = 20, kHeldBeat = 2;
  const auto beats = [](int row) {
    const std::vector<int> bars = test::BarLineColumns(row);
    std::vector<int> columns;
    if (bars.empty()) return columns;
    for (int b = 0; b < 4; ++b) columns.push_back(FirstNoteColumn + b * (bars[0] - FirstNoteColumn) / 4);
    return columns;
  };
  const std::vector<int> bass = beats(1), treble = beats(2);
  ASSERT_EQ(bass.size(), 4u);
  ASSERT_EQ(treble.size(), 4u);
  test::ClickToolButton("a-3");
  for (int b = 0; b < 4; ++b) ClickStaff(1, bass[b], kLowC);
  for (int b = 0; b < 4; ++b) ClickStaff(2, treble[b], kHighE);
  test::Screenshot(kStaffProgramName, "low-fermata-0-notes");

  // The click: the first point under the note that lies in the band of the
  // treble staff shown next, still nearer the bass note than that staff.
  const int first = Settings.Int(si::FirstShownRow);
  double y = SlotToY(kLowC, 1);
  while (YToRow(first, y) == 1) y += 15;
  ASSERT_EQ(YToRow(first, y), 2);
  ASSERT_LT(y - SlotToY(kLowC, 1), SlotToY(kSlotStaffTopLine, 2) - y) << "nearer the bass note";
  test::ClickToolButton("a14");
  // The click as the X server delivers a pointer's: moved there and pressed.
  const QPoint at = form.Pic0->mapToGlobal(
      QPoint(static_cast<int>((ColumnToX(bass[kHeldBeat], 1) + 15) / 15), static_cast<int>(y / 15)));
  test::Xdotool("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
  const auto fermatas = [] {
    int n = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstColumn; column <= ColumnCount; ++column)
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
          n += ScoreGrid.Get(column, slot, row).SymbolCode == kCodeFermata;
    return n;
  };
  for (int wait = 0; wait < 200 && fermatas() == 0; ++wait) QTest::qWait(10);
  test::ClickToolButton("a-3");
  int onBass = 0, elsewhere = 0;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
        if (ScoreGrid.Get(column, slot, row).SymbolCode == kCodeFermata) {
          const bool itsNote = row == 1 && column == bass[kHeldBeat] && slot > kLowC;
          onBass += itsNote;
          elsewhere += !itsNote;
        }
  EXPECT_EQ(onBass, 1) << "the fermata under the bass note";
  EXPECT_EQ(elsewhere, 0) << "no fermata on the treble staff";
  test::Screenshot(kStaffProgramName, "low-fermata-1-under-the-bass");

  // The export holds the bass note and no treble note.
  std::string read;
  const std::vector<test::SoundedNote> notes = test::SaveAndExport(form, "lorstaff-low-fermata", read);
  std::vector<int> low, high;
  for (const test::SoundedNote& n : notes) {
    if (n.key == 36) low.push_back(n.length);
    if (n.key == 76) high.push_back(n.length);
  }
  ASSERT_EQ(low.size(), 4u) << read;
  ASSERT_EQ(high.size(), 4u) << read;
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE("beat " + std::to_string(b + 1));
    if (b == kHeldBeat)
      EXPECT_GT(low[b], low[0]) << "the fermata holds its note\n" << read;
    else
      EXPECT_EQ(low[b], low[0]) << read;
    EXPECT_EQ(high[b], high[0]) << "the treble plays as written\n" << read;
  }
}

}  // namespace
}  // namespace lor
