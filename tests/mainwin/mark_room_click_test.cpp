// A note mark clicked in the room between two staves goes to the nearer
// note, clicked with the mouse on the main window's page as laid out: under
// a low note with ledger lines to that note, where the click already lies
// in the band of the staff shown under it, as over a high note; past the
// middle of the room to the other staff's note. On a piano's upper and
// lower staff, on chords, on the lower melody's note with its stem down
// under the upper melody's, and (where the program zooms) at 200 %.
#include <QCoreApplication>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/Initialisation.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "platform/MidiOut.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"
#include "render/staff/FermataPlace.h"
#include "render/staff/StaffChord.h"
#include "tests/mainwin/ClickedWindowTest.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/render/StaffScores.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace lor {
namespace mark_room {

class MarkRoomClick : public test::ClickedWindowTest {
 protected:
  // Tall enough for both systems at 200 %.
  static void SetUpTestSuite() {
    ClickedWindowTest::SetUpTestSuite();
    shownSize = MainForm().size();
    MainForm().resize(1200, 1700);
    QCoreApplication::processEvents();
  }
  static void TearDownTestSuite() {
    MainForm().resize(shownSize);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    Zoom(100);
    ClickedWindowTest::TearDown();
  }
  // False where the program has no zoom box.
  static bool Zoom(int percent) {
    QComboBox* box = MainForm().Combo1;
    if (box == nullptr) return percent == 100;
    Q_EMIT box->textActivated(QString::number(percent) + QLatin1Char('%'));
    return true;
  }

  static inline QSize shownSize;
};

constexpr int kColumn = 14;
constexpr int kBassClef = 2;

struct Note {
  int slot;
  int voiceMode = voice_mode::kFree;
};

// The marked chord and where its ink ends on the side of the room: its
// outer head, or the end of a stem that points into the room.
struct Case {
  const char* name;
  int row;  // grid row: 0 and 2 treble staves, 1 and 3 bass staves
  std::vector<Note> notes;
  bool below;   // the room under the chord, else over it
  int inkEnd;   // slot
  int markKey;  // 14 fermata, 17 staccato
  std::int16_t code;
};

const Case kCases[] = {
    {"under a low bass note with ledger lines, its stem up", 1, {{33}}, true, 34, 14, kCodeFermata},
    {"under a low bass octave", 1, {{26}, {33}}, true, 34, 14, kCodeFermata},
    {"under the bass with its stem down, the tenor over it", 1,
     {{24, voice_mode::kUpper}, {30, voice_mode::kLower}}, true, 38, 14, kCodeFermata},
    {"a staccato under a low bass note", 1, {{32}}, true, 33, 17, kCodeStaccato},
    {"under a low treble note, the bass staff under it", 0, {{32}}, true, 33, 14, kCodeFermata},
    {"over a high bass note with its stem down, the treble over it", 1, {{13}}, false, 12, 14, kCodeFermata},
    {"over a high treble chord, the bass of the system above over it", 2, {{11}, {15}}, false, 10, 14,
     kCodeFermata},
};

// Two piano systems, a note every other column on each staff, its stem
// pointing away from the case's room; the case's chord in the marked
// column.
void BuildCase(const Case& k) {
  test::NewStaffScore(2);
  for (const int row : {1, 3}) test::SetRowHead(row, kBassClef, 0);
  for (int column = 8; column <= 20; column += 2)
    for (int row = 0; row < 4; ++row) {
      if (column == kColumn && row == k.row) continue;
      test::PutStaffChord(column, row, {{k.below ? 21 : 25}});
    }
  for (const Note& n : k.notes) {
    test::StaffNote note{n.slot};
    note.voiceMode = static_cast<std::uint8_t>(n.voiceMode);
    test::PutStaffChord(kColumn, k.row, {note});
  }
  RebuildVisibleRowMap();
}

struct Mark {
  int column, slot, row;
};

std::vector<Mark> MarksOf(std::int16_t code) {
  std::vector<Mark> marks;
  for (int row = 0; row < 4; ++row)
    for (int column = FirstColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
        if (ScoreGrid.Get(column, slot, row).SymbolCode == code) marks.push_back({column, slot, row});
  return marks;
}

TEST_F(MarkRoomClick, AMarkClickedBetweenTwoStavesGoesToTheNearerNote) {
  MainWindow& form = MainForm();
  for (const int zoom : {100, 200}) {
    for (const Case& k : kCases) {
      SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(zoom) + " %");
      BuildCase(k);
      if (!Zoom(zoom)) break;
      RedrawPage(0);
      const int display = DisplayRowOfGridRow(k.row);
      const int other = k.below ? display + 1 : display - 1;
      const int away = k.below ? 1 : -1;
      // The other staff's line facing the room; the notes round it stand
      // inside its lines.
      const double edge = SlotToY(k.below ? kSlotStaffTopLine : kSlotStaffBottomLine, other);
      const double inkEnd = SlotToY(k.inkEnd, display);
      const double middle = (edge + inkEnd) / 2;
      bool intoTheNextBand = false;
      for (double y = inkEnd + away * SlotHeight; (edge - y) * away > SlotHeight; y += away * SlotHeight / 2) {
        const bool nearer = (middle - y) * away > SlotHeight;
        if (!nearer && (y - middle) * away < SlotHeight) continue;  // about the middle: either
        SCOPED_TRACE("clicked " + std::to_string((y - inkEnd) / SlotHeight) + " slots into the room");
        BuildCase(k);
        Zoom(zoom);
        RedrawPage(0);
        if (nearer && YToRow(Settings.Int(si::FirstShownRow), y) == other) intoTheNextBand = true;
        const double clickedSlot = (y - SlotToY(0, display)) / SlotHeight;
        ToolbarCommand("a" + std::to_string(k.markKey), ToolbarOfKey[k.markKey]);
        const double x = ColumnToX(kColumn, k.row) + 15;
        form.Pic0_MouseDown(test::kLeftButton, 0, x, y);
        form.Pic0_MouseUp(test::kLeftButton, 0, x, y);
        const std::vector<Mark> marks = MarksOf(k.code);
        ASSERT_EQ(marks.size(), 1u) << "one mark; the click in the band of display row "
                                    << YToRow(Settings.Int(si::FirstShownRow), y).value_or(-1) << " of "
                                    << VisibleRowCount() << ", y " << y << " of " << form.Pic0->height() * 15;
        const Mark& m = marks.front();
        const int row = nearer ? k.row : GridRowOfDisplayRow(other);
        EXPECT_EQ(m.row, row) << "the mark goes to the nearer note";
        if (!nearer) continue;
        EXPECT_EQ(m.column, kColumn);
        EXPECT_NEAR(m.slot, clickedSlot, 1) << "where it was clicked";
        if (k.code == kCodeFermata) {
          EXPECT_EQ(FermataBelow(m.column, m.slot, m.row), k.below) << "facing its note";
        }
      }
      if (k.row == 1 && k.below) {
        EXPECT_TRUE(intoTheNextBand) << "some clicks for the note lie in the next band";
      }
    }
  }
}

}  // namespace mark_room
}  // namespace lor
