// First and second endings over a staff's octave lines and octave marks as
// both programs draw them, on the screen at 100 % and 200 % and on paper:
// the bracket and its label ("1.", "2.") rise over the "8va" and its dots
// and keep a blank from them, the label under the bracket's start on a
// staff of either program, wherever the line begins under the bracket
// (at the ending's start, a column or two after it, under its middle) and
// where the second ending takes the system's last bar.
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "tests/render/AddedInk.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::AddedInk;
using test::Drawing;
using test::DrawnPage;
using test::kDrawings;
using test::PixelBox;

enum class Octave { Line, Marks };

struct OctaveCase {
  const char* name;
  Octave kind;
  int secondBar;    // the bar the second ending takes (0 the first, -1 the system's last)
  int startOffset;  // columns from the second ending's start to the octave's first note
  int notes;        // notes under the octave
};

constexpr OctaveCase kCases[] = {
    {"an 8va line from the second ending's start", Octave::Line, 2, 0, 4},
    {"an 8va line from the second ending's second note", Octave::Line, 2, 2, 3},
    {"an 8va line from the first ending's middle into the second", Octave::Line, 2, -3, 5},
    {"8va marks over the second ending's notes", Octave::Marks, 2, 0, 3},
    {"an 8va line under a second ending in the system's last bar", Octave::Line, -1, 0, 3},
};

constexpr int kNotesPerBar = 4;

// The column of the note of the bar (its bar line after the last).
int NoteColumn(int bar, int note) { return FirstNoteColumn + 1 + 2 * (bar * (kNotesPerBar + 1) + note); }

void Put(int column, int slot, std::int16_t code, const std::string& text = {}) {
  ScoreCell& cell = ScoreGrid.At(column, slot, 0);
  if (cell.SymbolCode == 0) ScoreGrid.At(column, kSlotOccupancy, 0).SymbolCode += 1;
  cell.SymbolCode = code;
  cell.CellText = text;
}

// The bars the system holds.
int Bars() { return (ColumnCount - FirstNoteColumn - 2) / (2 * (kNotesPerBar + 1)); }

// One system of quarters high on the staff, stems down. Unlabelled endings
// have a blank for their labels, which takes the labels' room, so that their
// brackets stand where the labelled ones do.
void BuildCase(OctaveCase c, bool endings, bool octave, bool labelled = true) {
  test::NewStaffScore();
  if (c.secondBar < 0) c.secondBar = Bars() - 1;
  for (int bar = 0; bar < Bars(); ++bar) {
    for (int note = 0; note < kNotesPerBar; ++note)
      test::PutStaffChord(NoteColumn(bar, note), 0, {{19 + (bar + note) % 3, 12}});
    test::PutBar(NoteColumn(bar, kNotesPerBar), 0);
  }
  if (endings) {
    Put(NoteColumn(c.secondBar - 1, 0), 13, kCodeJumpMark, labelled ? "1." : " ");
    Put(NoteColumn(c.secondBar - 1, kNotesPerBar) - 1, 13, kCodeJumpTarget);
    Put(NoteColumn(c.secondBar, 0), 13, kCodeJumpMark, labelled ? "2." : " ");
    Put(NoteColumn(c.secondBar, kNotesPerBar) - 1, 13, kCodeJumpTarget);
  }
  if (!octave) return;
  const int first = NoteColumn(c.secondBar, 0) + 2 * c.startOffset;
  std::vector<int> columns;
  for (int column = first; static_cast<int>(columns.size()) < c.notes; column += 2)
    if (ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode == 0) columns.push_back(column);
  if (c.kind == Octave::Line) {
    Put(columns.front(), 16, kCodeOctaveLineUp);
    Put(columns.back() + 2, 16, kCodeOctaveLineDown);
    return;
  }
  for (const int column : columns) Put(column, 16, kCodeOctaveDownMark);
}

TEST(EndingOverOctave, TheBracketAndItsLabelKeepABlankFromTheOctavesTextAndDots) {
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    int n = 0;
    for (const OctaveCase& c : kCases) {
      SCOPED_TRACE(c.name);
      test::PageSession();
      const std::string name = "ending_octave_" + std::to_string(++n);
      BuildCase(c, true, true);
      const DrawnPage both = test::DrawFirstPage(test::PageSession(), d, 2, name);
      const int line = static_cast<int>(both.Px(SlotToY(23, 0)));
      const int reach = static_cast<int>(both.Px(22 * SlotHeight));
      BuildCase(c, false, true);
      const DrawnPage octave = test::DrawFirstPage(test::PageSession(), d, 2, name + "_octave");
      BuildCase(c, false, false);
      const DrawnPage bare = test::DrawFirstPage(test::PageSession(), d, 2, name + "_bare");
      ASSERT_EQ(both.picture.size(), bare.picture.size());
      ASSERT_EQ(octave.picture.size(), bare.picture.size());
      const PixelBox above{0, line - reach, both.picture.width() - 1, line};
      const AddedInk octaveInk(octave.picture, bare.picture, above);
      const AddedInk endings(both.picture, octave.picture, above);
      ASSERT_FALSE(octaveInk.Empty()) << "no octave drawn";
      ASSERT_FALSE(endings.Empty()) << "no ending drawn";
      const int blank = static_cast<int>(both.Px(30) + 0.5);
      // Each label hangs under its bracket's start.
      BuildCase(c, true, true, false);
      const DrawnPage unlabelled = test::DrawFirstPage(test::PageSession(), d, 2, name + "_unlabelled");
      ASSERT_EQ(unlabelled.picture.size(), bare.picture.size());
      const AddedInk labels(both.picture, unlabelled.picture, above);
      const int pitch =
          static_cast<int>(both.Px(2 * (ColumnToX(FirstNoteColumn + 1, 0) - ColumnToX(FirstNoteColumn, 0))));
      const int second = c.secondBar < 0 ? Bars() - 1 : c.secondBar;
      for (const int bar : {second - 1, second}) {
        SCOPED_TRACE("the label of the ending in bar " + std::to_string(bar + 1));
        const int start = static_cast<int>(both.Px(ColumnToX(NoteColumn(bar, 0), 0)));
        const PixelBox under{start, endings.Box().top, start + pitch, line};
        EXPECT_GT(AddedInk(both.picture, unlabelled.picture, under).Count(), 0) << "no label under the bracket's start";
      }
      EXPECT_GE(labels.Box().top, endings.Box().top) << "a label over its bracket";
      EXPECT_EQ(octaveInk.NearInkOf(endings, blank), 0)
          << "ending ink within " << blank << " px of the octave's, whose ink is (" << octaveInk.Box().left << ","
          << octaveInk.Box().top << ")-(" << octaveInk.Box().right << "," << octaveInk.Box().bottom << ")";
    }
  }
}

}  // namespace
}  // namespace lor
