// Lorstaff in a real window as a church musician writes a four-part hymn:
// a piano score from the wizard, the soprano with the upper-melody key and
// the alto with the lower-melody key on the treble staff, the tenor and the
// bass likewise on the bass staff, fermatas above the upper melodies and
// below the lower ones; then the export read note by note by python3-mido:
// every written note sounds where it is written, the fermatas hold their
// own notes, and the staves end together. Last, the first bar's last beat
// taken out of every part: the duration check says that the bar is now
// taken as a pickup; taken out of the treble's parts alone, the check shows
// the treble's first bar line in red.
// Screenshots of each stage go to the screenshot folder.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "marks/MarksTexts.h"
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
using test::ClickStaff;
using test::kStaffProgramName;
using test::NewPianoScore;

using StaffHymnRoad = test::StaffProgramTest;

// Where a bar of the piece stands: the system (its treble staff is shown
// at display row 2 × system), its first column and its bar line's.
struct BarPlace {
  int system, start, end;
};
// The bars that end at a bar line, system by system, as the new score has
// them.
std::vector<BarPlace> BarsOfTheScore(int systems) {
  std::vector<BarPlace> bars;
  for (int s = 0; s < systems; ++s) {
    int start = FirstNoteColumn;
    for (int column : test::BarLineColumns(2 * s)) {
      bars.push_back({s, start, column});
      start = column + 1;
    }
  }
  return bars;
}

// The slot and key of a pitch on the treble (staff 0) or the bass staff (1).
struct Pitch {
  int slot, key;
};
Pitch PitchOf(int staff, const std::string& name) {
  static const std::map<std::string, Pitch> treble = {
      {"G5", {18, 79}}, {"F5", {19, 77}}, {"E5", {20, 76}}, {"D5", {21, 74}}, {"C5", {22, 72}},
      {"B4", {23, 71}}, {"A4", {24, 69}}, {"G4", {25, 67}}, {"F4", {26, 65}}, {"E4", {27, 64}},
  };
  static const std::map<std::string, Pitch> bass = {
      {"C4", {17, 60}}, {"B3", {18, 59}}, {"A3", {19, 57}}, {"G3", {20, 55}},
      {"E3", {22, 52}}, {"C3", {24, 48}}, {"A2", {26, 45}}, {"G2", {27, 43}},
  };
  return (staff == 0 ? treble : bass).at(name);
}

// A note of a part: its bar, its beat (a quarter from the bar's start;
// the bar's four beats stand equally far apart), its pitch and whether it
// is a half.
struct PartNote {
  int bar, beat;
  Pitch pitch;
  bool half;
};
// A part as a musician reads it, bar by bar: "E5 D5 C5 D5 | E5: D5:^ | ...",
// ":" a half, "^" or "_" a fermata above or below the note.
struct Part {
  std::string name;
  const char* melodyKey;
  int staff;  // 0 treble, 1 bass
  std::vector<PartNote> notes;
  std::vector<std::pair<PartNote, int>> fermatas;  // the note and the fermata's slot
};
Part ReadPart(const char* name, const char* melodyKey, int staff, const std::string& text) {
  Part part{name, melodyKey, staff, {}, {}};
  int bar = 0, beat = 0;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (word == "|") {
      ++bar;
      beat = 0;
      continue;
    }
    const bool above = word.back() == '^', below = word.back() == '_';
    if (above || below) word.pop_back();
    const bool half = word.back() == ':';
    if (half) word.pop_back();
    const PartNote note{bar, beat, PitchOf(staff, word), half};
    part.notes.push_back(note);
    if (above || below) part.fermatas.push_back({note, note.pitch.slot + (above ? -6 : 6)});
    beat += half ? 2 : 1;
  }
  return part;
}

int ColumnOf(const BarPlace& bar, int beat) { return bar.start + beat * (bar.end - bar.start) / 4; }

// The part's notes with the melody key and the note-value buttons, then
// its fermatas.
void WritePart(const Part& part, const std::vector<BarPlace>& bars) {
  ChooseMelody(part.melodyKey);
  for (const PartNote& n : part.notes) {
    test::ClickToolButton(n.half ? "a-2" : "a-3");
    const BarPlace& bar = bars.at(static_cast<std::size_t>(n.bar));
    ClickStaff(2 * bar.system + part.staff, ColumnOf(bar, n.beat), n.pitch.slot);
  }
  test::ClickToolButton("a14");
  for (const auto& [n, slot] : part.fermatas) {
    const BarPlace& bar = bars.at(static_cast<std::size_t>(n.bar));
    ClickStaff(2 * bar.system + part.staff, ColumnOf(bar, n.beat), slot);
  }
}

// The staff notes (not rests) written in the rows of a staff.
int NotesWritten(int staff) {
  int n = 0;
  const int voices = Settings.Int(si::VoiceCount);
  for (int row = staff; row <= Settings.Int(si::LastRow); row += voices)
    for (int c = FirstNoteColumn; c < ColumnCount; ++c)
      for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
        n += ScoreGrid.Get(c, s, row).SymbolCode == kCodeStaffNote && ScoreGrid.Get(c, s, row).NoteKind() == 1;
  return n;
}

TEST_F(StaffHymnRoad, AFourPartHymnSoundsEveryMelody) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  NewPianoScore("赞美诗");
  ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
  test::SetMetreInVoiceWindow(4, 4);
  Settings[si::Tempo] = 80;
  const std::vector<BarPlace> bars = BarsOfTheScore(2);
  ASSERT_GE(bars.size(), 4u);
  for (std::size_t b = 0; b < 4; ++b) ASSERT_GE(bars[b].end - bars[b].start, 8) << "room for four beats in bar " << b;
  test::Screenshot(kStaffProgramName, "hymn-0-new-score");

  // Four bars: quarters, a half cadence held by fermatas, a bar whose
  // alto and bass hold halves under moving upper parts, and the final
  // cadence held again.
  const Part parts[] = {
      ReadPart("soprano", "a-15", 0, "E5 D5 C5 D5 | E5: D5:^ | E5 F5 G5: | E5 D5 C5:^"),
      ReadPart("alto", "a-14", 0, "C5 B4 A4 B4 | C5: B4:_ | C5: B4: | G4 F4 E4:_"),
      ReadPart("tenor", "a-15", 1, "G3 G3 E3 G3 | G3: G3:^ | G3 A3 B3: | C4 B3 G3:^"),
      ReadPart("bass", "a-14", 1, "C3 G2 A2 G2 | C3: G2:_ | C3: G2: | C3 G2 C3:_"),
  };
  int written = 0;
  for (const Part& part : parts) {
    WritePart(part, bars);
    written += static_cast<int>(part.notes.size());
    test::Screenshot(kStaffProgramName, "hymn-1-" + part.name + "-written");
  }
  test::ClickToolButton("a-13");
  EXPECT_EQ(NotesWritten(0) + NotesWritten(1), written) << "every click wrote its note";

  // The export, read note by note: each staff's track holds both its
  // melodies, every note where it is written. A fermata's half lasts three
  // quarters (the fermata factor 1.5) in the melody it is written at,
  // above or below: bar 3 starts at quarter 9 and the last chord at 15 on
  // both staves, and both staves end together.
  std::string read;
  const std::vector<test::SoundedNote> notes = test::SaveAndExport(form, "lorstaff-hymn", read);
  EXPECT_EQ(static_cast<int>(notes.size()), written) << read;
  const int barStarts[] = {0, 4, 9, 13};                      // quarters
  std::vector<std::vector<std::pair<int, int>>> expected(2);  // per staff: (start, key)
  for (const Part& part : parts)
    for (const PartNote& n : part.notes)
      expected[static_cast<std::size_t>(part.staff)].push_back({(barStarts[n.bar] + n.beat) * 96, n.pitch.key});
  std::vector<std::vector<std::pair<int, int>>> sounded;
  std::vector<int> ends;
  int track = -1;
  for (const test::SoundedNote& n : notes) {
    if (n.track != track) {
      sounded.emplace_back();
      ends.push_back(0);
    }
    track = n.track;
    sounded.back().push_back({n.start, n.key});
    ends.back() = std::max(ends.back(), n.start + n.length);
  }
  ASSERT_EQ(sounded.size(), 2u) << read;
  for (std::size_t staff = 0; staff < 2; ++staff) {
    std::sort(expected[staff].begin(), expected[staff].end());
    std::sort(sounded[staff].begin(), sounded[staff].end());
    EXPECT_EQ(sounded[staff], expected[staff]) << "staff " << staff << "\n" << read;
  }
  EXPECT_EQ(ends[0], ends[1]) << "the staves end together\n" << read;
  EXPECT_GT(ends[0], 17 * 96) << "the last chord held by its fermatas\n" << read;

  // The first bar's last beat taken out of every part: the duration check
  // says that the bar is now played as a pickup. Undo brings the notes back.
  test::ClickToolButton("a29");
  for (const Part& part : parts) {
    const PartNote& last = part.notes.at(3);
    ClickStaff(part.staff, ColumnOf(bars[0], last.beat), last.pitch.slot);
    EXPECT_EQ(ScoreGrid.Get(ColumnOf(bars[0], last.beat), last.pitch.slot, part.staff).SymbolCode, 0) << part.name;
  }
  // The check shown (✓), from hidden, whatever an earlier run left.
  if (Settings.Int(si::ShowDurationCheck) == 1) test::ClickToolButton("a24");
  test::ClickToolButton("a24");
  ASSERT_EQ(Settings.Int(si::ShowDurationCheck), 1);
  EXPECT_EQ(form.StatusPanels[0]->text().toStdString(), MsgFirstBarTakenAsPickup);
  test::Screenshot(kStaffProgramName, "hymn-2-first-bar-a-pickup");
  test::ClickToolButton("a24");
  for (int i = 0; i < 4; ++i) test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(NotesWritten(0) + NotesWritten(1), written) << "undo brought the notes back";

  // The last beat taken out of the treble's parts alone: the treble's first
  // bar holds less than the bass staff's, so it is no pickup but a bar with
  // a hole; the check shows the system's first bar line in red and says so.
  test::ClickToolButton("a29");
  for (const Part& part : parts) {
    if (part.staff != 0) continue;
    const PartNote& last = part.notes.at(3);
    ClickStaff(part.staff, ColumnOf(bars[0], last.beat), last.pitch.slot);
  }
  if (Settings.Int(si::ShowDurationCheck) == 1) test::ClickToolButton("a24");
  test::ClickToolButton("a24");
  ASSERT_EQ(Settings.Int(si::ShowDurationCheck), 1);
  EXPECT_EQ(form.StatusPanels[0]->text().toStdString(), MsgFirstBarShortInAVoice);
  EXPECT_EQ(ScoreGrid.Get(bars[0].end, kSlotBarLine, 0).Velocity, 1) << "the first bar line is red";
  EXPECT_EQ(ScoreGrid.Get(bars[1].end, kSlotBarLine, 0).Velocity, 0) << "the second is not";
  test::Screenshot(kStaffProgramName, "hymn-3-first-bar-short-in-the-treble");
  test::ClickToolButton("a24");
  for (int i = 0; i < 2; ++i) test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(NotesWritten(0) + NotesWritten(1), written) << "undo brought the notes back";
}

}  // namespace
}  // namespace lor
