// The jump words ("FINE", "D.S.", "D.C.") among the notes round their bar
// line, as both programs draw them on the screen at 100 % and 200 % and on
// paper: Lorstaff under the staff, Lornum over the row. Whatever stands by
// the bar (stems up or down, a flag, beams, ledger lines, two octave dots,
// a dynamic), in the middle of a row, after a row's first notes or at a
// row's end, the word stays at its bar line and keeps a blank from every
// other ink: the notes and marks round it, the verse under the row and the
// next row, high notes and all.
//
// The word is found as the ink it adds: the page drawn with its bar and
// with a bar of the same room that carries no word, the notes in both and
// the verse in neither; the staff's own lines are read from the page
// without notes.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "render/Coordinates.h"
#include "tests/render/AddedInk.h"
#include "tests/render/BarNeighbours.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/LyricInk.h"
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

struct JumpWord {
  const char* name;
  std::int16_t code;
};

constexpr JumpWord kJumpWords[] = {{"FINE", kCodeFine}, {"D.S.", kCodeDalSegno}, {"D.C.", kCodeDaCapo}};

// A bar that takes the room of the word's bar and carries no word: Lornum
// spaces its columns by a plain bar line's room there, Lorstaff by a final
// bar's (the program with zoom is Lornum).
std::int16_t Wordless() { return RenderSession::ZoomAvailable() ? kCodeBarLine : kCodeFinalBar; }

constexpr std::uint8_t kQuarter = 12, kEighth = 24;
constexpr std::int16_t kP = 1030;

void PutMark(int column, int slot, int row, std::int16_t code) {
  ScoreGrid.At(column, slot, row).SymbolCode = code;
  test::CountPlaced(column, row);
}

void Digits(int column, int row, std::uint8_t value, int octave) {
  for (const int c : {column, column + 1}) {
    test::PutNote(c, row, {5, value});
    test::PutOctave(c, row, octave);
  }
}

// Slots: 19 the staff's top line, 23 the middle one (B4), 27 the bottom
// one; 13 is C6 over the staff, 31 A3 under it.
constexpr Neighbours kNeighbours[] = {
    {"stems down either side", true,
     [](int c, int r, bool before) { Quarters(c, r, before ? 22 : 23, before ? 23 : 22); }},
    {"an eighth's flag before the bar, the next stem down", true,
     [](int c, int r, bool before) {
       if (before)
         test::PutStaffChord(c + 1, r, {{22, kEighth}});
       else
         test::PutStaffChord(c, r, {{21, kEighth}});
     }},
    {"beamed eighths either side, stems down", true,
     [](int c, int r, bool before) { Beamed(c, r, before ? 21 : 22, 23); }},
    {"ledger notes under the staff either side, stems up", true,
     [](int c, int r, bool before) { Quarters(c, r, before ? 29 : 31, before ? 31 : 29); }},
    {"a p under the next note", true,
     [](int c, int r, bool before) {
       if (before) {
         test::PutStaffChord(c + 1, r, {{25, kQuarter}});
         return;
       }
       test::PutStaffChord(c, r, {{23, kQuarter}});
       PutMark(c, 31, r, kP);
     }},
    {"beamed eighths either side, stems up", true, [](int c, int r, bool) { Beamed(c, r, 25, 24); }},
    {"ledger notes over the staff either side, stems down", true,
     [](int c, int r, bool before) { Quarters(c, r, before ? 15 : 13, before ? 13 : 15); }},
    {"chords either side, stems down", true,
     [](int c, int r, bool) {
       for (const int column : {c, c + 1})
         test::PutStaffChord(column, r, {{19, kQuarter}, {21, kQuarter}, {24, kQuarter}});
     }},
    {"low chords with ledger lines either side, stems up", true,
     [](int c, int r, bool before) {
       test::PutStaffChord(c, r, {{27, kQuarter}, {29, kQuarter}, {31, kQuarter}});
       test::PutStaffChord(c + 1, r, {{before ? 25 : 26, kQuarter}, {30, kQuarter}, {32, kQuarter}});
     }},
    {"a p over the next note", true,
     [](int c, int r, bool before) {
       if (before) {
         test::PutStaffChord(c + 1, r, {{22, kQuarter}});
         return;
       }
       test::PutStaffChord(c, r, {{25, kQuarter}});
       PutMark(c, 15, r, kP);
     }},
    {"two octave dots over the digits either side", false, [](int c, int r, bool) { Digits(c, r, kQuarter, 2); }},
    {"underlined eighths with two octave dots under them either side", false,
     [](int c, int r, bool) { Digits(c, r, kEighth, -2); }},
};

// On two staves the word's staff stands alone in its bar lines, so the
// word stands under it, over the system's second staff.
constexpr Place kPlaces[] = {
    {"in the middle of the row", Where::Middle},
    {"after the row's first notes", Where::AfterTheRowsFirstNotes},
    {"at the row's end", Where::AtTheRowsEnd},
    {"over the system's second staff", Where::OnTwoStaves},
};

// What a drawing of the case holds besides the bar lines.
struct Layers {
  bool word = true;   // the word on its bar, else a wordless bar
  bool notes = true;  // the notes round the bar and the next row's notes
  bool verse = true;  // the verse under the word's row
};

// The word's row (row 0) with its notes either side of the bar. The next
// row holds high notes under the word, stems down, which its ink reaches
// over its staff with.
void BuildCase(const JumpWord& word, const Neighbours& n, Where where, const Layers& layers) {
  test::NewBarScore(n.staff, where);
  if (where == Where::OnTwoStaves) Settings[si::VoiceRowDefault] = Settings[si::VoiceRowDefault + 1] = 0;
  const int bar = BarColumn(where);
  const bool atEnd = where == Where::AtTheRowsEnd;
  if (layers.notes) {
    test::PutNeighbours(n, where);
    const int from = atEnd ? ColumnCount - 5 : bar - 2;
    for (int c = from; c <= from + 4; ++c) {
      if (c == bar) continue;
      if (n.staff) {
        test::PutStaffChord(c, 1, {{13, kQuarter}});
      } else {
        test::PutNote(c, 1, {5});
        test::PutOctave(c, 1, 2);
      }
    }
  }
  if (layers.verse) {
    std::vector<int> verse{bar - 2, bar - 1};
    if (!atEnd) verse.insert(verse.end(), {bar + 1, bar + 2});
    LyricsOfRow(0) = test::VerseUnder(verse);
  }
  test::PutBars(where, layers.word ? word.code : Wordless());
}

// The pages of a case: with the word and the notes, and with everything.
struct WordPages {
  DrawnPage with, all;
  double nextRowTop = 0;  // twips, the top line of the next row's staff on the page with the word
};

WordPages DrawWord(const JumpWord& word, const Neighbours& n, Where where, const Drawing& d, const std::string& name) {
  WordPages pages;
  BuildCase(word, n, where, {true, true, false});
  pages.with = test::DrawFirstPage(Session(), d, 3, name + "_alone");
  pages.nextRowTop = SlotToY(kSlotStaffTopLine, 1);
  BuildCase(word, n, where, {true, true, true});
  pages.all = test::DrawFirstPage(Session(), d, 3, name);
  return pages;
}

// The pages every word of a place shares: the notes round a wordless bar,
// and the bars alone (the same for every neighbour on a staff, or on a
// numbered row), drawn once each.
struct SharedPages {
  DrawnPage without, bare;
};

TEST(JumpWordNotes, AJumpWordStaysAtItsBarLineAndKeepsABlankFromTheNotesMarksVerseAndNextRow) {
  Session();
  const bool lornum = RenderSession::ZoomAvailable();
  int n = 0;
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    std::map<std::pair<bool, Where>, DrawnPage> bareOf;
    for (const Neighbours& k : kNeighbours)
      for (const Place& at : kPlaces) {
        // The numbered scores have one voice.
        if (!k.staff && at.where == Where::OnTwoStaves) continue;
        const std::string place = "jump_notes_" + std::to_string(n + 1);
        SharedPages shared;
        BuildCase(kJumpWords[0], k, at.where, {false, true, false});
        shared.without = test::DrawFirstPage(Session(), d, 3, place + "_without");
        const auto bare = bareOf.find({k.staff, at.where});
        if (bare != bareOf.end()) {
          shared.bare = bare->second;
        } else {
          BuildCase(kJumpWords[0], k, at.where, {false, false, false});
          shared.bare = bareOf[{k.staff, at.where}] = test::DrawFirstPage(Session(), d, 3, place + "_bare");
        }
        for (const JumpWord& word : kJumpWords) {
          SCOPED_TRACE(std::string(word.name) + ", " + k.name + ", " + at.name);
          const std::string name = "jump_notes_" + std::to_string(++n);
          const WordPages pages = DrawWord(word, k, at.where, d, name);
          if (pages.with.picture.size() != pages.all.picture.size()) {
            ADD_FAILURE() << "the drawings differ in size";
            continue;
          }
          const DrawnPage& page = pages.with;
          const auto px = [&page](double twips) { return static_cast<int>(page.Px(twips) + 0.5); };
          const int bar = px(ColumnToX(BarColumn(at.where), 0));
          const int column = px(ColumnToX(FirstNoteColumn + 1, 0) - ColumnToX(FirstNoteColumn, 0));
          const int staffTop = px(SlotToY(kSlotStaffTopLine, 0)), staffBottom = px(SlotToY(kSlotStaffBottomLine, 0));
          // Round the bar, above the ink of the next row's high notes (on
          // the page without the word they may stand higher, where they hide
          // none of the word); the bars' lines differ on the staff.
          PixelBox area{bar - 4 * column, 0, bar + 4 * column, px(pages.nextRowTop) - 2};
          const auto inkAcross = [&](int y) {
            for (int x = std::max(0, area.left); x <= std::min(area.right, page.picture.width() - 1); ++x)
              if (DarkInk(page.picture, x, y)) return true;
            return false;
          };
          while (area.bottom > 0 && inkAcross(area.bottom)) --area.bottom;
          AddedInk ink(page.picture, shared.without.picture, area);
          ink.LeaveOutRows(staffTop - 1, staffBottom + 1);
          if (ink.Empty()) {
            ADD_FAILURE() << "no word drawn";
            continue;
          }
          const PixelBox& box = ink.Box();
          EXPECT_GE(bar, box.left - column) << "at its bar line";
          EXPECT_LE(bar, box.right + column) << "at its bar line";
          if (lornum)
            EXPECT_LT(box.bottom, staffTop) << "over the row";
          else
            EXPECT_GT(box.top, staffBottom) << "under the row";
          // The same word on the page with everything.
          int kept = 0;
          for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) kept += ink.Holds(x, y) && DarkInk(pages.all.picture, x, y);
          EXPECT_GE(kept * 20, ink.Count() * 19) << "the word moved on the page with the verse and the next row";
          // No ink but the staff's lines and the bar lines within the blank.
          const int blank = px(45);
          const PixelBox near = box.Grown(blank);
          int foreign = 0;
          for (int y = std::max(0, near.top); y <= std::min(near.bottom, pages.all.picture.height() - 1); ++y)
            for (int x = std::max(0, near.left); x <= std::min(near.right, pages.all.picture.width() - 1); ++x) {
              if (!DarkInk(pages.all.picture, x, y) || ink.Holds(x, y)) continue;
              const bool staffLine = y >= staffTop - 2 && y <= staffBottom + 2 && DarkInk(shared.bare.picture, x, y);
              foreign += !staffLine;
            }
          EXPECT_EQ(foreign, 0) << "other ink within the blank round the word (" << box.left << "," << box.top << ")-("
                                << box.right << "," << box.bottom << ")";
        }
      }
  }
}

}  // namespace
}  // namespace lor
