// "美化乐谱" on Lorstaff's numbered rows, looked at on the drawn page: notes
// entered as Lorstaff's numbered entry writes them (the length in the
// duration line under the note, no ValueCode) are spaced by their lengths
// and their beats joined by the underlines Lorstaff draws; the manual
// grouping and the numbered bar check join them the same way. The pages
// before and after are left in the build folder.
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/Grouping.h"
#include "edit/NumberedNoteEntry.h"
#include "marks/BarDurationCheck.h"
#include "marks/BarLines.h"
#include "marks/Reflow.h"
#include "render/Coordinates.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/SavedPicture.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Dark;
using test::Pixel;

constexpr int kRow = 0;  // the numbered voice over the staff voice

// A numbered note as the numbered entry writes it at the column: the
// degree (1 do .. 64 si), one underline for an eighth (mode 1), none for a
// quarter (0), a dash for a half note (4).
void Enter(int column, int degree, int lineMode) {
  CurrentDegree = static_cast<std::int16_t>(degree);
  Settings[si::DurationLineMode] = static_cast<float>(lineMode);
  ScoreGrid.At(column, kSlotOccupancy, kRow).SymbolCode += 1;
  ASSERT_TRUE(PutNumberedNote(column, 23, kRow)) << column;
}

// The numbered notes of the row between two columns, by column.
std::vector<int> NoteColumns(int from, int to) {
  std::vector<int> columns;
  for (int c = from; c <= to; ++c) {
    const std::int16_t code = ScoreGrid.Get(c, 23, kRow).SymbolCode;
    if (code == -1 || (code >= 1 && code <= 3)) columns.push_back(c);
  }
  return columns;
}
std::vector<int> Codes(const std::vector<int>& columns) {
  std::vector<int> codes;
  for (int c : columns) codes.push_back(ScoreGrid.Get(c, 23, kRow).SymbolCode);
  return codes;
}

// Ink on the underline's height between two notes: their underlines are
// joined into one line.
bool Joined(const QImage& page, int from, int to) {
  const int left = Pixel(ColumnToX(from, kRow)) + 6, right = Pixel(ColumnToX(to, kRow)) - 2;
  const int digit = Pixel(SlotToY(23, kRow));
  for (int y = digit; y < digit + 30; ++y) {
    int ink = 0;
    for (int x = left; x <= right; ++x) ink += Dark(page, x, y) ? 1 : 0;
    if (ink >= right - left) return true;
  }
  return false;
}

void SavePage(const std::string& name) {
  QImage saved;
  ASSERT_TRUE(test::SaveAndReadBack(test::StaffPageSession(), name + ".png", saved));
}

class NumberedRowsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StaffPageSession();
    InstallGroupingHooks();  // the bar check's grouping, as the window's start installs it
    test::NewStaffScore(2, true);
    ASSERT_EQ(IsStaffLine(kRow), 0);
    Settings[si::AutoGroupOff] = 1;  // the bar check runs where a test says so
    Settings[si::OctaveMode] = 0;
    CursorId = 0;
    AddBarLines();
    bar_ = FirstNoteColumn - 1;
    next_ = bar_ + BarColumnStep;
    ASSERT_EQ(ScoreGrid.Get(next_, kSlotBarLine, kRow).SymbolCode, kCodeBarLine);
  }
  void TearDown() override { Settings[si::AutoGroupOff] = 0; }

  int bar_ = 0, next_ = 0;
};

// Eight eighths crammed one column apart, then a bar of quarter, two
// eighths and a half note: the re-layout stands each note as far after the
// one before as that one lasts, two columns after the bar line, and joins
// the eighths of each beat.
TEST_F(NumberedRowsPage, TheRelayoutSpacesByTheDurationLinesAndJoinsEachBeat) {
  const int degrees[] = {1, 2, 4, 8, 16, 8, 4, 2};
  for (int i = 0; i < 8; ++i) Enter(bar_ + 1 + i, degrees[i], 1);
  Enter(next_ + 1, 1, 0);
  Enter(next_ + 2, 4, 1);
  Enter(next_ + 3, 16, 1);
  Enter(next_ + 4, 1, 4);
  test::DrawnStaffPage(2);
  SavePage("numbered_rows_before_relayout");

  ASSERT_TRUE(ReflowScore());
  const QImage page = test::DrawnStaffPage(2);
  SavePage("numbered_rows_after_relayout");

  const int first = bar_ + 2;
  EXPECT_EQ(NoteColumns(bar_, bar_ + BarColumnStep), (std::vector<int>{first, first + 2, first + 4, first + 6,
                                                                         first + 8, first + 10, first + 12, first + 14}));
  EXPECT_EQ(ScoreGrid.Get(bar_ + BarColumnStep, kSlotBarLine, kRow).SymbolCode, kCodeBarLine) << "the bar keeps its width";
  EXPECT_EQ(Codes(NoteColumns(bar_, bar_ + BarColumnStep)), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
  for (int i = 0; i < 8; i += 2) {
    EXPECT_TRUE(Joined(page, first + 2 * i, first + 2 * i + 2)) << "beat " << i / 2;
    if (i > 0) {
      EXPECT_FALSE(Joined(page, first + 2 * i - 2, first + 2 * i)) << "beats " << i / 2 - 1 << " and " << i / 2;
    }
  }
  const int second = bar_ + BarColumnStep + 2;
  const std::vector<int> notes = NoteColumns(second - 1, second + BarColumnStep - 2);
  EXPECT_EQ(notes, (std::vector<int>{second, second + 4, second + 6, second + 8}));
  EXPECT_EQ(Codes(notes), (std::vector<int>{2, 1, 2, -1}));
  EXPECT_TRUE(Joined(page, second + 4, second + 6));
}

// Notes grouped before are spaced and grouped again: a second re-layout
// changes nothing.
TEST_F(NumberedRowsPage, GroupedNotesAreReflowedToo) {
  for (int i = 0; i < 4; ++i) Enter(bar_ + 1 + 3 * i, 2, 1);
  ASSERT_TRUE(ReflowScore());
  const std::vector<int> once = NoteColumns(bar_, next_);
  ASSERT_EQ(Codes(once), (std::vector<int>{1, 2, 1, 2}));
  // Moved apart by hand, the grouped notes come back.
  ScoreGrid.At(once[3] + 3, 23, kRow) = ScoreGrid.Get(once[3], 23, kRow);
  ScoreGrid.At(once[3] + 3, 24, kRow) = ScoreGrid.Get(once[3], 24, kRow);
  ScoreGrid.At(once[3], 23, kRow) = ScoreCell{};
  ScoreGrid.At(once[3], 24, kRow) = ScoreCell{};
  std::swap(ScoreGrid.At(once[3] + 3, kSlotOccupancy, kRow).SymbolCode,
            ScoreGrid.At(once[3], kSlotOccupancy, kRow).SymbolCode);
  ASSERT_TRUE(ReflowScore());
  EXPECT_EQ(NoteColumns(bar_, next_), once);
  EXPECT_EQ(Codes(once), (std::vector<int>{1, 2, 1, 2}));
}

// The manual grouping and the numbered bar check join the notes of a beat
// with the underlines the page draws; a note longer than a quarter stops
// the manual group.
TEST_F(NumberedRowsPage, ManualGroupingAndTheBarCheckJoinTheUnderlines) {
  const int c = bar_ + 2;
  for (int i = 0; i < 4; ++i) Enter(c + 2 * i, 1 << i, i < 2 ? 1 : 2);
  const float range[] = {static_cast<float>(c), 23, kRow, static_cast<float>(c + 6), 23, kRow};
  for (int i = 0; i < 6; ++i) Settings[si::GroupRange + i] = range[i];
  AutoGroupNumberedNotes();
  EXPECT_EQ(Codes({c, c + 2, c + 4, c + 6}), (std::vector<int>{1, 3, 3, 2}));
  QImage page = test::DrawnStaffPage(2);
  SavePage("numbered_rows_manual_group");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Joined(page, c + 2 * i, c + 2 * i + 2)) << i;

  for (int k = 0; k < 4; ++k) ScoreGrid.At(c + 2 * k, 23, kRow).SymbolCode = kCodeNumberedNote;
  Enter(c + 8, 1, 4);  // a half note
  for (int i = 0; i < 6; ++i) Settings[si::GroupRange + i] = range[i];
  Settings[si::GroupRange + 3] = static_cast<float>(c + 8);
  AutoGroupNumberedNotes();
  EXPECT_EQ(Codes({c, c + 2, c + 4, c + 6, c + 8}), (std::vector<int>{1, 3, 3, 3, -1}));

  // The bar check: two eighths, then two sixteenths and an eighth.
  for (int k = 0; k < 5; ++k) ScoreGrid.At(c + 2 * k, 23, kRow).SymbolCode = kCodeNumberedNote;
  ScoreGrid.At(c + 4, 24, kRow).SymbolCode = 65;
  ScoreGrid.At(c + 6, 24, kRow).SymbolCode = 65;
  ScoreGrid.At(c + 8, 24, kRow).SymbolCode = 64;
  CheckBarDurationNumbered(c, 23, kRow);
  EXPECT_EQ(Codes({c, c + 2, c + 4, c + 6, c + 8}), (std::vector<int>{1, 2, 1, 3, 2}));
  page = test::DrawnStaffPage(2);
  SavePage("numbered_rows_bar_check");
  EXPECT_TRUE(Joined(page, c, c + 2));
  EXPECT_FALSE(Joined(page, c + 2, c + 4));
  EXPECT_TRUE(Joined(page, c + 4, c + 6));
  EXPECT_TRUE(Joined(page, c + 6, c + 8));
}

// Entered with the bar check on, each completed beat of a numbered row is
// joined at once: the row is checked as numbered notes, not as staff notes.
TEST_F(NumberedRowsPage, EntryChecksANumberedRowAsNumberedNotes) {
  Settings[si::AutoGroupOff] = 0;
  const int c = bar_ + 2;
  Enter(c, 1, 1);
  Enter(c + 2, 2, 1);
  Enter(c + 4, 4, 0);
  EXPECT_EQ(Codes({c, c + 2, c + 4}), (std::vector<int>{1, 2, -1})) << "a quarter is no group";
  const QImage page = test::DrawnStaffPage(2);
  EXPECT_TRUE(Joined(page, c, c + 2));
}

}  // namespace
}  // namespace lor
