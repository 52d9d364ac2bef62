// The segno over its bar line among the notes round it, as both programs
// draw it on the screen at 100 % and 200 % and on paper. Whatever stands by
// the bar (stems up either side, a flag, beams, ledger notes over the
// staff, high chords, a fermata over the next note, chord digits stacked
// over a numbered row's notes, two octave dots over them), in the middle
// of a row, after a row's first notes, at a row's end or over a system's
// first staff, the sign stays over its bar line and keeps a blank from
// every other ink: the notes and marks round it, the staff's lines and the
// bar line under it.
//
// The sign is found as the ink it adds: the page drawn with it and with a
// plain bar line in its place, the notes in both.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "tests/render/AddedInk.h"
#include "tests/render/BarNeighbours.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/MarkInk.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::AddedInk;
using test::BarColumn;
using test::Beamed;
using test::DarkInk;
using test::Drawing;
using test::DrawnPage;
using test::kDrawings;
using test::Neighbours;
using test::PixelBox;
using test::Place;
using test::Where;
using test::Quarters;

RenderSession& Session() { return test::PageSession(); }

constexpr std::uint8_t kQuarter = 12, kEighth = 24;

// Digits with `tones` chord digits stacked over each, and octave dots.
void Digits(int column, int row, int tones, int octave) {
  for (const int c : {column, column + 1}) {
    for (int tone = 0; tone < tones; ++tone)
      test::PutNote(c, row, {static_cast<std::uint8_t>(6 - tone), kQuarter, 0, 0, 0, "", 23 - 6 * tone});
    if (octave != 0) test::PutOctave(c, row, octave);
  }
}

// Slots: 19 the staff's top line, 23 the middle one (B4); 13 is C6 over
// the staff.
constexpr Neighbours kNeighbours[] = {
    {"stems down either side", true,
     [](int c, int r, bool before) { Quarters(c, r, before ? 22 : 23, before ? 23 : 22); }},
    {"stems up either side", true, [](int c, int r, bool before) { Quarters(c, r, before ? 26 : 25, 25); }},
    {"an eighth's flag up before the bar", true,
     [](int c, int r, bool before) {
       if (before)
         test::PutStaffChord(c + 1, r, {{25, kEighth}});
       else
         test::PutStaffChord(c, r, {{26, kQuarter}});
     }},
    {"beamed eighths either side, stems up", true, [](int c, int r, bool) { Beamed(c, r, 25, 24); }},
    {"ledger notes over the staff either side, stems down", true,
     [](int c, int r, bool before) { Quarters(c, r, before ? 15 : 13, before ? 13 : 15); }},
    {"high chords either side, stems down", true,
     [](int c, int r, bool) {
       for (const int column : {c, c + 1})
         test::PutStaffChord(column, r, {{15, kQuarter}, {17, kQuarter}, {21, kQuarter}});
     }},
    {"a fermata over the next note", true,
     [](int c, int r, bool before) {
       if (before) {
         test::PutStaffChord(c + 1, r, {{22, kQuarter}});
         return;
       }
       test::PutStaffChord(c, r, {{22, kQuarter}});
       ScoreGrid.At(c, 16, r).SymbolCode = kCodeFermata;
       test::CountPlaced(c, r);
     }},
    {"a digit with a chord digit over it either side", false, [](int c, int r, bool) { Digits(c, r, 2, 0); }},
    {"three stacked digits either side", false, [](int c, int r, bool) { Digits(c, r, 3, 0); }},
    {"two octave dots over the digits either side", false, [](int c, int r, bool) { Digits(c, r, 1, 2); }},
};

// On two staves the sign stands over the system's first staff.
constexpr Place kPlaces[] = {
    {"in the middle of the row", Where::Middle},
    {"after the row's first notes", Where::AfterTheRowsFirstNotes},
    {"at the row's end", Where::AtTheRowsEnd},
    {"over the system's first staff", Where::OnTwoStaves},
};

// The sign's row (row 0) with its notes either side of the bar.
void BuildCase(const Neighbours& n, Where where, bool segno) {
  test::NewBarScore(n.staff, where);
  test::PutNeighbours(n, where);
  if (where == Where::OnTwoStaves) test::PutStaffChord(BarColumn(where) - 1, 1, {{23, kQuarter}});
  test::PutBars(where, segno ? kCodeSegno : kCodeBarLine);
}

struct CasePages {
  DrawnPage with, without;
  double staffTop = 0, staffTopWithout = 0;  // twips, the top line of the sign's staff
};

CasePages DrawCase(const Neighbours& n, Where where, const Drawing& d, const std::string& name) {
  CasePages pages;
  BuildCase(n, where, true);
  pages.with = test::DrawFirstPage(Session(), d, 3, name);
  pages.staffTop = SlotToY(kSlotStaffTopLine, 0);
  BuildCase(n, where, false);
  pages.without = test::DrawFirstPage(Session(), d, 3, name + "_without");
  pages.staffTopWithout = SlotToY(kSlotStaffTopLine, 0);
  return pages;
}

TEST(SegnoNotes, TheSegnoStaysOverItsBarLineAndKeepsABlankFromTheNotesMarksAndStaff) {
  Session();
  int n = 0;
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    for (const Neighbours& k : kNeighbours)
      for (const Place& at : kPlaces) {
        // The numbered scores have one voice.
        if (!k.staff && at.where == Where::OnTwoStaves) continue;
        SCOPED_TRACE(std::string(k.name) + ", " + at.name);
        const CasePages pages = DrawCase(k, at.where, d, "segno_notes_" + std::to_string(++n));
        if (pages.with.picture.size() != pages.without.picture.size()) {
          ADD_FAILURE() << "the drawings differ in size";
          continue;
        }
        const DrawnPage& page = pages.with;
        const auto px = [&page](double twips) { return static_cast<int>(page.Px(twips) + 0.5); };
        const int bar = px(ColumnToX(BarColumn(at.where), 0));
        const int column = px(ColumnToX(FirstNoteColumn + 1, 0) - ColumnToX(FirstNoteColumn, 0));
        const int staffTop = px(pages.staffTop);
        // Round the bar, over the row's staff; the page without the sign may
        // show its rows higher.
        const int shift = staffTop - px(pages.staffTopWithout);
        const PixelBox area{bar - 4 * column, 0, bar + 4 * column, staffTop - 2};
        const AddedInk ink(page.picture, pages.without.picture, area, shift);
        if (ink.Empty()) {
          ADD_FAILURE() << "no segno drawn";
          continue;
        }
        const PixelBox& box = ink.Box();
        EXPECT_GE(bar, box.left - column) << "at its bar line";
        EXPECT_LE(bar, box.right + column) << "at its bar line";
        // No ink but its own within the blank: not a note's, a mark's, a
        // staff line's nor the bar line's.
        const int blank = px(45);
        const PixelBox near = box.Grown(blank);
        int foreign = 0;
        for (int y = std::max(0, near.top); y <= std::min(near.bottom, page.picture.height() - 1); ++y)
          for (int x = std::max(0, near.left); x <= std::min(near.right, page.picture.width() - 1); ++x)
            foreign += DarkInk(page.picture, x, y) && !ink.Holds(x, y);
        EXPECT_EQ(foreign, 0) << "other ink within the blank round the segno (" << box.left << "," << box.top
                              << ")-(" << box.right << "," << box.bottom << ")";
      }
  }
}

}  // namespace
}  // namespace lor
