// Lorstaff in a real window as a musician marks a staff of two melodies:
// the upper melody written with the upper-melody key, the lower one with
// the lower-melody key, then a staccato and an accent clicked below two
// notes of the lower melody, where its stems point; the export read note
// by note by python3-mido: each mark shortens or strengthens its own note
// and no other, not the upper melody's note struck with it nor the note
// after it. Screenshots of each stage go to the screenshot folder.
#include <QApplication>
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
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/RealWindow.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

using test::ChooseMelody;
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

}  // namespace
}  // namespace lor
